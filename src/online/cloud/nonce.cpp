#include "online/cloud/nonce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <spdlog/spdlog.h>

#include <array>

namespace zintara::online {

bool SecureRandomBytes(std::span<std::uint8_t> out) {
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::string GenerateRandomNonce(int length, const RandomBytes& source) {
  if (length <= 0) return {};
  std::string nonce;
  nonce.reserve(static_cast<std::size_t>(length));
  std::array<std::uint8_t, kNonceBatch> batch{};
  while (nonce.size() < static_cast<std::size_t>(length)) {
    if (!source || !source(batch)) {
      spdlog::error("error => GenerateRandomNonce() / the secure random generator failed");
      return {};
    }
    for (const std::uint8_t b : batch) {
      if (nonce.size() == static_cast<std::size_t>(length)) break;
      // Only values below the set's size: a modulo would favour some characters.
      if (b < CHAR_SET.size()) nonce += CHAR_SET[b];
    }
  }
  return nonce;
}

std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(), digest.data());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (const unsigned char b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0f];
  }
  return out;
}

}  // namespace zintara::online

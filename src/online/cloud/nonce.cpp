/*
 * Makes nonces from a random byte source by skipping unusable bytes, and hashes them with SHA-256.
 * Both OpenSSL functions are reached through one table that is filled on first use, and a null
 * table means libcrypto could not be loaded. Failure comes back as false or an empty string, so
 * callers must test for empty before they use a nonce.
 */
#include "online/cloud/nonce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <spdlog/spdlog.h>

#include <array>
#include <optional>
#include <string>

#include "platform/shared_library.h"

namespace zintara::online {
namespace {

struct Crypto {
  decltype(&::RAND_bytes) rand_bytes;
  decltype(&::SHA256) sha256;
};

#if defined(ZINTARA_CRYPTO_AT_RUN_TIME)
// On the Linux desktop libcrypto is opened with the first nonce (a sign-in),
// not at start; null when it cannot be (logged once).
const Crypto* LoadCrypto() {
  // The static keeps the first outcome, a failure included: after a failed load later calls return
  // null without trying or logging again.
  static const std::optional<Crypto> crypto = []() -> std::optional<Crypto> {
    constexpr const char* kFile = "libcrypto.so.3";  // OpenSSL 3
    void* handle = platform::OpenSharedLibrary(kFile, "error => ", "libssl3");
    if (handle == nullptr) return std::nullopt;
    Crypto c{};
    std::string missing;
    platform::ResolveFunction(handle, "RAND_bytes", c.rand_bytes, missing);
    platform::ResolveFunction(handle, "SHA256", c.sha256, missing);
    if (!missing.empty()) {
      spdlog::error("error => {} lacks {}", kFile, missing);
      return std::nullopt;
    }
    return c;
  }();
  return crypto ? &*crypto : nullptr;
}
#else
const Crypto* LoadCrypto() {
  static const Crypto crypto{&::RAND_bytes, &::SHA256};
  return &crypto;
}
#endif

}  // namespace

bool SecureRandomBytes(std::span<std::uint8_t> out) {
  const Crypto* crypto = LoadCrypto();
  return crypto && crypto->rand_bytes(out.data(), static_cast<int>(out.size())) == 1;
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
  const Crypto* crypto = LoadCrypto();
  if (!crypto) return {};
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  crypto->sha256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(),
                 digest.data());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (const unsigned char b : digest) {
    // High half first: byte 0x3a becomes "3a".
    out += kHex[b >> 4];
    out += kHex[b & 0x0f];
  }
  return out;
}

}  // namespace zintara::online

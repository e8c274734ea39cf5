#pragma once
// The nonce of Sign in with Apple: a raw nonce of characters from CHAR_SET
// picked by secure random bytes, and its SHA-256 as lower-case hex. The
// hashed nonce goes to Apple with the request, the raw one with the
// credential to the authentication service.
//
//   const std::string raw = GenerateRandomNonce();          // 32 characters
//   const std::string hashed = GenerateSHA256NonceFromRawNonce(raw);

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zintara::online {

// 64 characters; there is no upper-case W.
inline constexpr std::string_view CHAR_SET =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

inline constexpr int kNonceLength = 32;
inline constexpr std::size_t kNonceBatch = 16;

// Fills the span with random bytes; false when the generator failed.
using RandomBytes = std::function<bool(std::span<std::uint8_t>)>;

// OpenSSL's RAND_bytes (on the Linux desktop libcrypto is opened with the
// first call); false when it fails or libcrypto cannot be opened (logged).
bool SecureRandomBytes(std::span<std::uint8_t> out);

// `length` characters of CHAR_SET. Bytes are drawn in batches of 16; a byte
// below 64 picks the character at that index, larger ones are skipped.
// Empty for a length of 0 or less, and when the generator fails (logged).
std::string GenerateRandomNonce(int length = kNonceLength,
                                const RandomBytes& source = SecureRandomBytes);

// SHA-256 of the text's bytes, 64 lower-case hex digits; empty when
// libcrypto cannot be opened (logged).
std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);

}  // namespace zintara::online

#include "game/input/string_util.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zintara {

namespace {

// Rounds the decimal text of a non-negative value ("123.4567...") to
// `cipher` fraction digits, half away from zero. Built by appending only:
// GCC 12 reports a false overlap (-Wrestrict) for inserts at the front.
std::string round_decimal(const std::string& exact, int cipher) {
  const auto dot = exact.find('.');
  const std::string whole = exact.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
  const auto keep = static_cast<std::size_t>(cipher);

  std::string digits = whole + fraction.substr(0, keep);
  digits.append(keep - std::min(keep, fraction.size()), '0');
  bool carry = fraction.size() > keep && fraction[keep] >= '5';
  for (std::size_t i = digits.size(); carry && i > 0; --i) {
    if (digits[i - 1] == '9') {
      digits[i - 1] = '0';
    } else {
      ++digits[i - 1];
      carry = false;
    }
  }

  std::string out;
  out.reserve(digits.size() + 2);
  if (carry) out.push_back('1');
  const std::size_t whole_digits = digits.size() - keep;
  out.append(digits, 0, whole_digits);
  if (keep > 0) {
    out.push_back('.');
    out.append(digits, whole_digits, keep);
  }
  return out;
}

}  // namespace

std::string StringUtil::SetCipher(float number, int cipher) {
  constexpr int kMaxCipher = 99;
  if (cipher < 0) {
    spdlog::warn("StringUtil.SetCipher: {} digits asked; showing none.", cipher);
    cipher = 0;
  } else if (cipher > kMaxCipher) {
    spdlog::warn("StringUtil.SetCipher: {} digits asked; showing {}.", cipher, kMaxCipher);
    cipher = kMaxCipher;
  }
  if (!std::isfinite(number)) return fmt::format("{}", number);

  // Every float has at most 149 binary fraction digits, so 150 decimal ones
  // are its exact value: the rounding below then sees true ties, which go
  // away from zero as the game's fixed-point format expects (0.125 gives 0.13).
  constexpr int kExactDigits = 150;
  const std::string text =
      round_decimal(fmt::format("{:.{}f}", std::fabs(number), kExactDigits), cipher);
  // "-0.00" reads as a fault on screen: a value that rounds to zero has no sign.
  if (!std::signbit(number) || text.find_first_not_of("0.") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 1);
  out.push_back('-');
  out.append(text);
  return out;
}

std::string StringUtil::SetThousandComma(int number) {
  // Through 64 bits so the magnitude of INT_MIN is representable.
  const std::int64_t value = number;
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
  const std::string digits = fmt::format("{}", magnitude);

  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace zintara

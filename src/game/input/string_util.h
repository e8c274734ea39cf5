#pragma once
// Number formatting for the GUI's texts.

#include <string>

namespace zintara {

class StringUtil {
 public:
  StringUtil() = delete;

  // `number` with exactly `cipher` digits after the decimal point (3.14159, 2
  // gives "3.14"), rounded from the float's exact value with ties away from
  // zero (0.125, 2 gives "0.13"). A negative count is taken as 0, more than 99
  // as 99, each with a log line; a value that rounds to zero has no sign.
  static std::string SetCipher(float number, int cipher);
  // Grouped by thousands with "," and no decimals, as in English and Korean:
  // 1234567 gives "1,234,567", -1234 gives "-1,234".
  static std::string SetThousandComma(int number);
};

}  // namespace zintara

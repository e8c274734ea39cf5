#pragma once
// Composite formatting as the texts are written: "{0}", "{1}" are replaced by
// the arguments of that index, "{{" and "}}" stand for literal braces.
//
//   Format("{0} PLAY", 12)            -> "12 PLAY"
//   Format("Backup Date: {0}", date)  -> "Backup Date: 2024-05-01"
//
// Only bare indices are understood (no alignment or format specifiers). A
// malformed placeholder or an index without an argument is logged and the
// text is returned as written; Format never throws.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace zintara {

namespace text_format_detail {

std::string arg_text(long long value);
std::string arg_text(unsigned long long value);
std::string arg_text(float value);
std::string arg_text(double value);

template <class T>
std::string to_arg_text(const T& value) {
  if constexpr (std::same_as<T, bool>)
    return value ? "True" : "False";
  else if constexpr (std::same_as<T, char>)
    return std::string(1, value);
  else if constexpr (std::signed_integral<T>)
    return arg_text(static_cast<long long>(value));
  else if constexpr (std::unsigned_integral<T>)
    return arg_text(static_cast<unsigned long long>(value));
  else if constexpr (std::same_as<T, float>)
    return arg_text(value);  // as a float, so 0.1f reads "0.1"
  else if constexpr (std::floating_point<T>)
    return arg_text(static_cast<double>(value));
  else if constexpr (std::is_pointer_v<T>)
    return value ? std::string(value) : std::string();
  else
    return std::string(std::string_view(value));
}

}  // namespace text_format_detail

// `text` with its placeholders replaced by `args` (already as text).
std::string FormatComposite(std::string_view text, std::span<const std::string> args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> texts{text_format_detail::to_arg_text(args)...};
  return FormatComposite(text, texts);
}

}  // namespace zintara

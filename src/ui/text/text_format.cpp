/*
 * Fills placeholders such as {0} with argument texts, which the arg_text overloads make from
 * numbers. FormatComposite goes through the text once, and inserted arguments are not scanned
 * again, so braces inside them stay as they are. The first failure ends the pass; it is logged and
 * the text comes back unformatted, never half filled.
 */
#include "ui/text/text_format.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <optional>

namespace zintara {

namespace text_format_detail {

std::string arg_text(long long value) {
  return fmt::format("{}", value);
}
std::string arg_text(unsigned long long value) {
  return fmt::format("{}", value);
}
// Shortest text that reads back as the same number ("1.5", not "1.500000").
std::string arg_text(float value) {
  return fmt::format("{}", value);
}
std::string arg_text(double value) {
  return fmt::format("{}", value);
}

}  // namespace text_format_detail

namespace {

// Limits an index well below overflow; no text has more than a few arguments.
constexpr std::size_t kMaxIndex = 9999;

// `at` is the byte offset of the offending brace, and `what` points to a string literal, so
// nothing has to be freed.
struct Failure {
  std::size_t at;
  const char* what;
};

}  // namespace

std::string FormatComposite(std::string_view text, std::span<const std::string> args) {
  std::string out;
  out.reserve(text.size() + 16);
  std::optional<Failure> failure;
  for (std::size_t i = 0; i < text.size() && !failure; ++i) {
    const char c = text[i];
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') {
        out += '}';
        ++i;
      } else {
        failure = Failure{i, "a '}' without its '{' (write \"}}\" for a brace)"};
      }
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // Doubled braces are taken before any placeholder is read, so "{{0}}" gives the literal text
    // "{0}".
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool digits = false;
    // The limit is tested before each digit: "{99999}" passes at 9999, becomes 99999 and stops
    // there, and the check below refuses it. The index can therefore never overflow.
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index <= kMaxIndex) {
      index = index * 10 + static_cast<std::size_t>(text[j] - '0');
      digits = true;
      ++j;
    }
    // The end of the text must be tested first, since the next condition reads text[j].
    if (j >= text.size())
      failure = Failure{i, "a '{' that is never closed"};
    else if (!digits || text[j] != '}' || index > kMaxIndex)
      failure = Failure{i, "a placeholder that is not a plain index like {0}"};
    else if (index >= args.size())
      failure = Failure{i, "a placeholder without an argument"};
    else {
      out += args[index];
      // Leaves i on the closing brace; the loop's own increment steps past it.
      i = j;
    }
  }
  if (failure) {
    spdlog::warn("===== texts: cannot format \"{}\" ({} given): {} at byte {}; shown as written",
                 text, args.size(), failure->what, failure->at);
    return std::string(text);
  }
  return out;
}

}  // namespace zintara

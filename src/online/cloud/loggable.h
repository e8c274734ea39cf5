#pragma once
// Outside texts (remote values, launch arguments, server errors) in log
// lines: control characters replaced and the length bounded, so a value
// cannot forge or flood lines.

#include <string>
#include <string_view>

namespace zintara::online {

std::string Loggable(std::string_view text, std::size_t limit = 400);

}  // namespace zintara::online

#pragma once
// Account ids as the sign-in service hands them out: letters, digits, '-'
// and '_', at most kMaxUserIdLength characters.

#include <cstddef>
#include <string_view>

namespace zintara::devserver {

inline constexpr std::size_t kMaxUserIdLength = 128;

// False for the empty id too.
bool valid_user_id(std::string_view id);

}  // namespace zintara::devserver

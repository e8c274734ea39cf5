#pragma once
// The shared client secret every API request carries in a header.

#include <string_view>

namespace zintara::devserver {

inline constexpr const char* kClientSecretHeader = "x-tavrel-client-secret";

// Compares without stopping at the first difference, so the answer time
// does not tell how much of a guess was right. An empty `expected` never
// matches.
bool secrets_match(std::string_view expected, std::string_view given);

}  // namespace zintara::devserver

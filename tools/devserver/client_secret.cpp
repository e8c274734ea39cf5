#include "devserver/client_secret.h"

namespace zintara::devserver {

bool secrets_match(std::string_view expected, std::string_view given) {
  if (expected.empty()) return false;
  // Walk the whole guess whatever its length; a length mismatch is one
  // more difference.
  unsigned difference = expected.size() == given.size() ? 0u : 1u;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const auto a = static_cast<unsigned char>(expected[i % expected.size()]);
    const auto b = static_cast<unsigned char>(given[i]);
    difference |= static_cast<unsigned>(a ^ b);
  }
  return difference == 0;
}

}  // namespace zintara::devserver

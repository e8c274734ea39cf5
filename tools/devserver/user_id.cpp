/*
 * Checks an account id by length and then character by character against a fixed ASCII set,
 * whatever the locale.
 */
#include "devserver/user_id.h"

namespace zintara::devserver {

bool valid_user_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxUserIdLength) return false;
  for (const char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace zintara::devserver

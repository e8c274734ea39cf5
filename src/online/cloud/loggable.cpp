/*
 * Cuts and masks a copy of the text; a shortened one ends three characters beyond the limit.
 */
#include "online/cloud/loggable.h"

namespace zintara::online {

std::string Loggable(std::string_view text, std::size_t limit) {
  std::string out(text.substr(0, limit));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace zintara::online

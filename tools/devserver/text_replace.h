#pragma once
// "{server}" and the like in the files the server answers from.

#include <string>

namespace zintara::devserver {

inline void replace_all(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace zintara::devserver

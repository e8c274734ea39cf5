#pragma once
// Building the pages: escaping, query strings and the shared frame (style
// and script) every page is wrapped in.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zintara::devserver {

// Safe inside element text and inside quoted attribute values.
std::string escape_html(std::string_view text);

// "k=v&k2=v2" with every byte outside A-Z a-z 0-9 - _ . ~ percent-encoded.
std::string query_string(const std::vector<std::pair<std::string, std::string>>& params);

// A message a page may send by itself after loading ("auto=close"): short,
// letters, digits and '_' only; anything else is ignored.
bool valid_auto_message(std::string_view message);

struct PageFrame {
  std::string title;
  bool korean = false;
  std::string auto_message;  // sent 300 ms after load when not empty
  std::string history_url;   // pushed as a second history entry on load when not empty
};

// The whole document around `body_html` (already escaped). Buttons send
// the message in their data-message attribute; elements with data-tab
// switch the panels with the same data-panel value.
std::string render_page(const PageFrame& frame, const std::string& body_html);

}  // namespace zintara::devserver

/*
 * Turns text into HTML and query strings and wraps page bodies in the shared document.
 * render_page() escapes the frame's own fields with escape_html() but inserts the body untouched,
 * so whoever builds the body must have escaped the text in it.
 */
#include "devserver/html.h"

#include "devserver/page_assets.h"

namespace zintara::devserver {

std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the '&' of an entity just written is not escaped again: "<b"
  // becomes "&lt;b".
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string query_string(const std::vector<std::pair<std::string, std::string>>& params) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto encode = [](std::string& out, std::string_view text) {
    for (const char c : text) {
      // A plain char may be negative, and shifting it would give an index outside kHex. The byte
      // 0xC3 becomes "%C3", and a space "%20" rather than '+'.
      const auto u = static_cast<unsigned char>(c);
      if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
          u == '_' || u == '.' || u == '~') {
        out += c;
      } else {
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 0xf];
      }
    }
  };
  std::string out;
  for (const auto& [key, value] : params) {
    // Empty only before the first pair, since each pair adds at least its '='.
    if (!out.empty()) out += '&';
    encode(out, key);
    out += '=';
    encode(out, value);
  }
  return out;
}

bool valid_auto_message(std::string_view message) {
  if (message.empty() || message.size() > 32) return false;
  for (const char c : message) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string render_page(const PageFrame& frame, const std::string& body_html) {
  std::string page;
  // Only a guess that saves regrowing the string; longer pages still work.
  page.reserve(body_html.size() + 8192);
  page += "<!doctype html>\n<html lang=\"";
  page += frame.korean ? "ko" : "en";
  page +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += escape_html(frame.title);
  page += "</title>\n<style>\n";
  page += kPageStyle;
  page += "</style>\n</head>\n<body";
  // The attribute is left out altogether when there is nothing to send.
  if (!frame.auto_message.empty()) {
    page += " data-auto=\"" + escape_html(frame.auto_message) + "\"";
  }
  if (!frame.history_url.empty()) {
    page += " data-history-url=\"" + escape_html(frame.history_url) + "\"";
  }
  page += ">\n";
  page += body_html;
  page += "\n<script>\n";
  page += kPageScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace zintara::devserver

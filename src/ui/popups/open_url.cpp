/*
 * Opens web links only: OpenURL refuses what IsWebURL rejects, then hands the link to the opener
 * set through SetURLOpener, or to the system browser when none is set.
 */
#include "ui/popups/open_url.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "platform/system_browser.h"

namespace zintara {

namespace {

URLOpener& opener() {
  static URLOpener o;
  return o;
}

// Only `s` is lowered, so the prefix must be given in lower case.
bool StartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebURL(std::string_view url) {
  std::size_t host = 0;
  if (StartsWith(url, "https://"))
    host = 8;
  else if (StartsWith(url, "http://"))
    host = 7;
  else
    return false;
  if (url.size() <= host) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return url[host] != '/';
}

bool OpenURL(std::string_view url) {
  if (!IsWebURL(url)) {
    spdlog::warn("===== OpenURL: not an http(s) link, not opened: \"{}\"", url);
    return false;
  }
  std::string link(url);
  spdlog::info("===== OpenURL: {}", link);
  return opener() ? opener()(link) : platform::OpenInBrowser(link);
}

void SetURLOpener(URLOpener o) {
  opener() = std::move(o);
}

}  // namespace zintara

/*
 * Produces the JSON answer to the notice request, either from a configured file or from two
 * built-in notices. answer tries from_file first, and an empty result from there, whatever its
 * cause, leads to default_answer. Nothing is cached, so the file and the server's address are
 * looked up anew for each answer.
 */
#include "devserver/notices.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "devserver/text_replace.h"

namespace zintara::devserver {

using nlohmann::json;

// The address is kept as a function and called only when an answer is built, so it need not be
// known yet at construction.
NoticeSource::NoticeSource(std::optional<std::filesystem::path> file,
                           std::function<std::string()> base_url)
    : file_(std::move(file)), base_url_(std::move(base_url)) {}

json NoticeSource::answer(const std::string& lang) const {
  // A configured answer is the same for every language; lang matters only to the built-in one.
  if (auto configured = from_file()) return *configured;
  return default_answer(lang);
}

json NoticeSource::default_answer(const std::string& lang) const {
  const std::string base = base_url_();
  const std::string query = lang == "ko" ? "?lang=ko" : "?lang=en";
  // Builds one popup entry. With id 1 and Korean, the url is the base followed by
  // /notice/1?lang=ko.
  auto item = [&](int id, const char* type, double left, double top, double right, double bottom) {
    return json{{"id", id},           {"url", base + "/notice/" + std::to_string(id) + query},
                {"link", base + "/"}, {"popupType", type},
                {"left", left},       {"top", top},
                {"right", right},     {"bottom", bottom}};
  };
  return json{{"reason", "popup"},
              {"force", false},
              {"popup", json::array({item(1, "square", 0, 0, 0, 0),
                                     item(2, "margin", 0.1, 0.2, 0.1, 0.2)})}};
}

std::optional<json> NoticeSource::from_file() const {
  // Having no file configured is a normal case and is not logged, unlike the failures below.
  if (!file_) return std::nullopt;
  std::ifstream in(*file_, std::ios::binary);
  if (!in) {
    spdlog::warn("devserver: notices file {} cannot be read; answering the built-in notices",
                 file_->string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  json value = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) {
    spdlog::warn("devserver: notices file {} is not a JSON object; answering the built-in notices",
                 file_->string());
    return std::nullopt;
  }
  // Only items of a "popup" array are rewritten; the rest of the object is returned as it stands
  // in the file. A url of "{server}/notice/3" becomes this server's address followed by /notice/3.
  if (auto popup = value.find("popup"); popup != value.end() && popup->is_array()) {
    const std::string base = base_url_();
    for (auto& item : *popup) {
      if (!item.is_object()) continue;
      for (const char* key : {"url", "link"}) {
        if (auto field = item.find(key); field != item.end() && field->is_string()) {
          std::string s = field->get<std::string>();
          replace_all(s, "{server}", base);
          *field = s;
        }
      }
    }
  }
  return value;
}

}  // namespace zintara::devserver

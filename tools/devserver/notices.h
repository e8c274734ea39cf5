#pragma once
// The answer to the start-up notice request. A notices file, when given,
// is read again for every request so it can be edited while the server
// runs; a missing file, one that does not parse or one that is not a JSON
// object is logged and the built-in answer is used. In the file's "url"
// and "link" texts of "popup" items, "{server}" stands for this server's
// own address.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zintara::devserver {

class NoticeSource {
 public:
  // `base_url` gives this server's address ("http://127.0.0.1:8787").
  NoticeSource(std::optional<std::filesystem::path> file, std::function<std::string()> base_url);

  // `lang` is the request's language; only "ko" selects Korean pages.
  nlohmann::json answer(const std::string& lang) const;

  // Two notices of this server's own notice pages: a square one and one
  // placed by margins.
  nlohmann::json default_answer(const std::string& lang) const;

 private:
  std::optional<nlohmann::json> from_file() const;

  std::optional<std::filesystem::path> file_;
  std::function<std::string()> base_url_;
};

}  // namespace zintara::devserver

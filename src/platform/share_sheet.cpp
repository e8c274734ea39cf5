/*
 * Collects what to share through chained setters and carries it out on the desktop with a
 * clipboard function and the log. show() joins the texts into one message, offers it to the
 * clipboard, checks the files, and reports a single outcome through finish() as its last step.
 */
#include "platform/share_sheet.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <system_error>

namespace zintara::platform {

std::string_view share_result_name(ShareResult result) {
  // There is no default label, so a compiler can warn about an enumerator added later; a value
  // without a case reads "Unknown".
  switch (result) {
    case ShareResult::Shared:
      return "Shared";
    case ShareResult::NotShared:
      return "NotShared";
    case ShareResult::Unknown:
      break;
  }
  return "Unknown";
}

// The setters return the same object as an lvalue, so passing a finished chain to show() copies
// the request, callback included.
ShareRequest& ShareRequest::set_subject(std::string subject) {
  subject_ = std::move(subject);
  return *this;
}
ShareRequest& ShareRequest::set_text(std::string text) {
  text_ = std::move(text);
  return *this;
}
ShareRequest& ShareRequest::set_link(std::string link) {
  link_ = std::move(link);
  return *this;
}
ShareRequest& ShareRequest::add_file(std::filesystem::path path) {
  files_.push_back(std::move(path));
  return *this;
}
ShareRequest& ShareRequest::set_callback(Callback callback) {
  callback_ = std::move(callback);
  return *this;
}

void ShareRequest::finish(ShareResult result, const std::string& target) {
  // The callback is taken out before it runs, so a finish() made from inside it finds nothing to
  // call. A moved-from std::function has an unspecified state, hence the explicit null.
  Callback cb = std::move(callback_);
  callback_ = nullptr;
  if (cb) cb(result, target);
}

DesktopShareSheet::Clipboard DesktopShareSheet::sdl_clipboard() {
  return [](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    spdlog::warn("===== share: no clipboard ({})", SDL_GetError());
    return false;
  };
}

DesktopShareSheet::DesktopShareSheet(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}

std::string DesktopShareSheet::message_of(const ShareRequest& request) {
  std::string body = request.text();
  // Text "Hi" and link "u" give "Hi u"; the link alone gives "u", with no leading space. A subject
  // "S" then makes it "S\nHi u".
  if (!request.link().empty()) body += (body.empty() ? "" : " ") + request.link();
  if (request.subject().empty()) return body;
  return body.empty() ? request.subject() : request.subject() + "\n" + body;
}

void DesktopShareSheet::show(ShareRequest request) {
  bool text_shared = false;
  if (std::string message = message_of(request); !message.empty()) {
    spdlog::info("share: text \"{}\"", message);
    // An empty clipboard function counts as a clipboard that did not take the text.
    text_shared = clipboard_ && clipboard_(message);
    if (text_shared)
      spdlog::info("share: the text is on the clipboard");
    else
      spdlog::warn("===== share: the text did not reach a clipboard; it is only in this log");
  }
  int files_shared = 0;
  for (const auto& file : request.files()) {
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing. A folder is not a regular file,
    // so it is reported as missing too.
    if (std::filesystem::is_regular_file(file, ec)) {
      spdlog::info("share: file \"{}\"", file.string());
      ++files_shared;
    } else {
      spdlog::error("===== share: file \"{}\" is missing; not shared", file.string());
    }
  }
  if (message_of(request).empty() && request.files().empty())
    spdlog::warn("===== share: the request holds nothing to share");
  // The clipboard outranks the files: a request whose text was taken reports "clipboard" even if
  // its files are missing.
  if (text_shared)
    request.finish(ShareResult::Shared, "clipboard");
  else if (files_shared > 0)
    request.finish(ShareResult::Shared, "file");
  else
    request.finish(ShareResult::NotShared, "");
}

}  // namespace zintara::platform

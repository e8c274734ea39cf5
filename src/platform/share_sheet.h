#pragma once
// The operating system's share sheet: a request carries a subject, a text,
// a link and files; the sheet shows it and tells the request's callback how
// it ended and where it went. A phone build backs it with the native share
// component; the desktop has no share sheet, so DesktopShareSheet puts the
// text on the clipboard and logs what was shared.
//
//   sheet.show(sheet.create_request()
//                  .set_subject("Zintara")
//                  .set_text("Try it right now!")
//                  .set_link(url)
//                  .set_callback([](ShareResult r, const std::string& target) { ... }));

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zintara::platform {

// How a share ended: Shared when the content reached a target, NotShared
// when it reached none (cancelled, nothing to share, no target available),
// Unknown when the system does not say.
enum class ShareResult { Unknown, Shared, NotShared };
std::string_view share_result_name(ShareResult result);

class ShareRequest {
 public:
  using Callback = std::function<void(ShareResult result, const std::string& target)>;

  ShareRequest& set_subject(std::string subject);
  ShareRequest& set_text(std::string text);
  ShareRequest& set_link(std::string link);
  ShareRequest& add_file(std::filesystem::path path);
  ShareRequest& set_callback(Callback callback);

  const std::string& subject() const { return subject_; }
  const std::string& text() const { return text_; }
  const std::string& link() const { return link_; }
  const std::vector<std::filesystem::path>& files() const { return files_; }

  // For sheets: tells the callback, once; later calls do nothing.
  void finish(ShareResult result, const std::string& target);

 private:
  std::string subject_, text_, link_;
  std::vector<std::filesystem::path> files_;
  Callback callback_;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  ShareRequest create_request() const { return {}; }
  // Shows the sheet for `request`. Its callback is told once, on the main
  // thread, how the share ended.
  virtual void show(ShareRequest request) = 0;
};

// The desktop's stand-in. The text, "subject\ntext link" (an empty part
// leaves out its separator), goes to the clipboard and the log; each file's
// path is logged. The callback is told before show() returns: Shared with
// target "clipboard" when the clipboard took the text, else Shared with
// target "file" when at least one file exists, else NotShared with an empty
// target (no clipboard, missing files, an empty request; logged).
class DesktopShareSheet : public ShareSheet {
 public:
  // Puts a text on the clipboard; false when there is no clipboard.
  using Clipboard = std::function<bool(const std::string& text)>;
  // SDL's clipboard; it needs SDL's video system (the window), so headless
  // runs have none.
  static Clipboard sdl_clipboard();

  explicit DesktopShareSheet(Clipboard clipboard = sdl_clipboard());

  static std::string message_of(const ShareRequest& request);
  void show(ShareRequest request) override;

 private:
  Clipboard clipboard_;
};

}  // namespace zintara::platform

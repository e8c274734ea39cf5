/*
 * Checks that sharing on the desktop puts text on the clipboard, logs what was shared and reports
 * the outcome to the request's callback exactly once. A request is built by chained setters and
 * handed to the sheet's show(), which reaches the clipboard through a function given to the sheet.
 * The tests replace that function with one that stores the text or reports failure, so no real
 * clipboard is touched.
 */
#include "platform/share_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

// Counts the calls as well as keeping the last one, so a callback that runs twice is noticed. The
// result starts as Unknown, which no test expects from a sheet, so a callback that never ran can't
// pass for an answer.
struct Outcome {
  int calls = 0;
  ShareResult result = ShareResult::Unknown;
  std::string target;
};

// A sheet whose clipboard is a string (or missing), and the callback's record.
struct Desktop {
  bool has_clipboard = true;
  std::vector<std::string> clipboard;
  // The function returns whether the text was taken, and the sheet bases its result on that. It
  // captures this, so a Desktop must stay where it was built.
  DesktopShareSheet sheet{[this](const std::string& text) {
    if (has_clipboard) clipboard.push_back(text);
    return has_clipboard;
  }};
  Outcome outcome;

  void share(ShareRequest request) {
    // The callback is attached last, and the request is then moved into show(), which takes it
    // over.
    sheet.show(std::move(request.set_callback([this](ShareResult r, const std::string& t) {
      ++outcome.calls;
      outcome.result = r;
      outcome.target = t;
    })));
  }
};

TEST(DesktopShareSheet, TextGoesToTheClipboardAsSubjectThenTextAndLink) {
  struct Case {
    std::string subject, text, link, message;
  };
  // The subject gets a line of its own, and text and link are joined by a space. An empty part
  // leaves no separator behind: without a subject there is no leading line break, and without a
  // text the link follows the subject's line directly.
  for (const Case& c : {
           Case{"Zintara", "Try it right now!", "https://store/app",
                "Zintara\nTry it right now! https://store/app"},
           Case{"진타라", "지금 바로 도전하세요!", "", "진타라\n지금 바로 도전하세요!"},
           Case{"", "text", "https://l", "text https://l"},
           Case{"Subject", "", "https://l", "Subject\nhttps://l"},
       }) {
    SCOPED_TRACE(c.message);
    Desktop d;
    zintara::testing::LogCapture log;
    d.share(d.sheet.create_request().set_subject(c.subject).set_text(c.text).set_link(c.link));
    EXPECT_EQ(d.clipboard, std::vector<std::string>{c.message});
    EXPECT_TRUE(log.contains(c.message));
    EXPECT_EQ(d.outcome.calls, 1);
    EXPECT_EQ(d.outcome.result, ShareResult::Shared);
    EXPECT_EQ(d.outcome.target, "clipboard");
  }
}

TEST(DesktopShareSheet, WithoutAClipboardTheTextIsLoggedAndNotReportedAsShared) {
  Desktop d;
  d.has_clipboard = false;
  zintara::testing::LogCapture log;
  d.share(d.sheet.create_request().set_subject("S").set_text("T"));
  // The text is still logged, so it is not lost when the clipboard can't take it.
  EXPECT_TRUE(log.contains("S\nT"));
  EXPECT_TRUE(log.contains("did not reach a clipboard"));
  EXPECT_EQ(d.outcome.calls, 1);
  EXPECT_EQ(d.outcome.result, ShareResult::NotShared);
  EXPECT_EQ(d.outcome.target, "");
}

TEST(DesktopShareSheet, AFileIsLoggedByPathAndAMissingOneIsNotShared) {
  zintara::testing::TempDir dir;
  std::ofstream(dir / "shared img.png") << "png";
  {
    Desktop d;
    zintara::testing::LogCapture log;
    d.share(d.sheet.create_request().add_file(dir / "shared img.png"));
    EXPECT_TRUE(log.contains((dir / "shared img.png").string()));
    EXPECT_TRUE(d.clipboard.empty());  // a file only: the clipboard is left alone
    EXPECT_EQ(d.outcome.result, ShareResult::Shared);
    EXPECT_EQ(d.outcome.target, "file");
  }
  // First a file that does not exist, then a request with nothing in it. Both are NotShared, but
  // the log tells them apart.
  for (bool with_file : {true, false}) {
    Desktop d;
    zintara::testing::LogCapture log;
    ShareRequest r = d.sheet.create_request();
    if (with_file) r.add_file(dir / "gone.png");
    d.share(std::move(r));
    EXPECT_TRUE(log.contains(with_file ? "is missing" : "nothing to share")) << log.text();
    EXPECT_EQ(d.outcome.calls, 1);
    EXPECT_EQ(d.outcome.result, ShareResult::NotShared);
  }
}

TEST(ShareRequest, TellsItsCallbackOnce) {
  int calls = 0;
  ShareRequest r;
  r.set_callback([&](ShareResult, const std::string&) { ++calls; });
  r.finish(ShareResult::Shared, "x");
  // The second finish() is ignored, so the first result stands.
  r.finish(ShareResult::NotShared, "y");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(share_result_name(ShareResult::Shared), "Shared");
  EXPECT_EQ(share_result_name(ShareResult::NotShared), "NotShared");
  EXPECT_EQ(share_result_name(ShareResult::Unknown), "Unknown");
}

TEST(DesktopShareSheet, SdlClipboardWithoutAVideoSystemFailsCleanly) {
  zintara::testing::LogCapture log;
  // sdl_clipboard() returns the function a sheet would use, called here directly. SDL's clipboard
  // needs its video system, which no test here starts, so the call must return false and log the
  // reason.
  EXPECT_FALSE(DesktopShareSheet::sdl_clipboard()("text"));
  EXPECT_TRUE(log.contains("no clipboard"));
}

}  // namespace
}  // namespace zintara::platform

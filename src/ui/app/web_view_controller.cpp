/*
 * Puts web pages over the running game and acts on the short messages they send back. A view's
 * callback only stores text in `CallbackMessage`; `MoveNext` pumps the factory, turns a back key
 * into page history or a "close", then passes the stored message to `HandleMessage`, so a message
 * does not destroy a view from inside its own callback. The notice list works as a queue: `Close`
 * drops its front and calls `ShowNoticeWebView` again until nothing is left. Hooks in `context_`
 * may be empty and are checked before they are called.
 */
#include "ui/app/web_view_controller.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "data/preference_keys.h"
#include "data/preferences.h"
#include "ui/popups/open_url.h"

namespace zintara {

// Null before the first controller is made and after the registered one is gone, so readers must
// check it.
WebViewController* WebViewController::instance = nullptr;

namespace {

// Calling an empty std::function throws, so an unset query yields a value-initialised result
// instead: an empty string, 0 or false.
template <typename T>
T Ask(const std::function<T()>& query) {
  return query ? query() : T{};
}

// Percent-encodes everything but the unreserved characters, so a user id or
// version text cannot add path segments or query parameters.
std::string Encode(std::string_view text) {
  std::string out;
  // Works byte by byte, so each byte of a UTF-8 character gets its own escape. Unsigned keeps
  // bytes from 0x80 up positive, which the two hex digits rely on; "a/b" becomes "a%2Fb".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved)
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

// "TodayClose" is decimal ids joined by "_"; empty pieces are dropped.
std::vector<std::string> SplitIds(std::string_view list) {
  std::vector<std::string> ids;
  // "3__7_" gives "3" and "7": the second underscore leaves an empty piece, and the trailing one
  // leaves an empty rest that ends the loop.
  while (!list.empty()) {
    const std::size_t cut = list.find('_');
    const std::string_view piece = list.substr(0, cut);
    if (!piece.empty()) ids.emplace_back(piece);
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return ids;
}

std::string JoinIds(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    // The separator goes before every id but the first. This relies on ids not being empty, which
    // `SplitIds` ensures; no ids give an empty string.
    if (!out.empty()) out += '_';
    out += id;
  }
  return out;
}

// One margin: a share of the screen left free, as pixels within the side.
int FractionMargin(double size, double fraction, const char* side) {
  // For size 1080 and fraction 0.25 this is 1080 - 0.75 * 1080 = 270. A fraction of 1.5 gives
  // 1620, clamped below to 1080, and a NaN or infinite result becomes 0. The check must precede
  // the cast, since converting a non-finite double to int is undefined.
  double margin = size - (1.0 - fraction) * size;
  if (!std::isfinite(margin) || margin < 0.0 || margin > size) {
    spdlog::warn("===== notice margin {} of {} is outside the screen; kept inside", side, fraction);
    margin = std::isfinite(margin) ? std::clamp(margin, 0.0, size) : 0.0;
  }
  return static_cast<int>(margin);
}

}  // namespace

WebViewController::WebViewController(platform::WebViewFactory* factory, WebViewContext context)
    : factory_(factory), context_(std::move(context)) {
  instance = this;
  if (!factory_) spdlog::warn("===== web views: no browser engine; pages are not shown");
}

// Ends the touch pause and the dim if a notice is still up, otherwise the game would stay blocked
// after the controller is gone. `instance` is cleared only if it still points here, so a
// controller made later keeps its place.
WebViewController::~WebViewController() {
  if (rankingWebView) Destroy(rankingWebView);
  if (noticeWebView) {
    TouchPause(false);
    Dim(false);
    Destroy(noticeWebView);
  }
  if (instance == this) instance = nullptr;
}

// The path is base address, page, package, then user id, with the rest as query parameters. The
// base address is not encoded because its slashes must survive. Languages other than Korean ask
// for "en".
std::string WebViewController::PageUrl(const char* page) const {
  const Language language = context_.language ? context_.language() : Language::English;
  return fmt::format("{0}/{5}/{6}/{1}?lang={2}&RuntimePlatform={3}&appVersion={4}",
                     Ask(context_.webUri), Encode(Ask(context_.userId)),
                     language == Language::Korean ? "ko" : "en", Encode(Ask(context_.platformName)),
                     Encode(Ask(context_.appVersion)), page, kPackage);
}

std::string WebViewController::RankingUrl() const {
  return PageUrl("rankingList");
}

std::string WebViewController::MyPageUrl() const {
  return PageUrl("myPageForm");
}

void WebViewController::ShowRankingView() {
  ShowFullScreenPage(RankingUrl(), "=====ShowRankingView callback message: ");
}

void WebViewController::ShowUserInfoView() {
  ShowFullScreenPage(MyPageUrl(), "=====ShowUserInfoView callback message: ");
}

void WebViewController::ShowFullScreenPage(const std::string& url, const char* callbackLog) {
  spdlog::info("===== webView url: {}", url);
  // Checked before the old view is destroyed, so a bad address leaves the page on show untouched.
  if (!IsWebURL(url)) {
    spdlog::warn("===== web views: the pages' address is not an http(s) address, not shown");
    return;
  }
  if (rankingWebView) Destroy(rankingWebView);
  rankingWebView = CreateView("RankingWebView", callbackLog);
  if (!rankingWebView) return;
  rankingWebView->set_margins(0, 0, 0, 0);
  rankingWebView->load(url);
  rankingWebView->set_visible(true);
}

// A "square" notice gets the largest centred square: 1080 x 1920 gives top and bottom margins of
// (1920 - 1080) / 2 = 420, and a landscape screen gets them left and right. On a square screen
// that would cover everything, so about a tenth is left free on each side. Other types use the
// notice's own fractions.
WebViewController::Margins WebViewController::NoticeMargins(
    const online::Notice_Response_Item& notice, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Margins m;
  if (notice.popupType == "square") {
    if (width < height) {
      m.top = m.bottom = static_cast<int>((h - w) * 0.5f);
    } else if (width == height) {
      m.left = m.right = static_cast<int>(w - 0.9f * w);
      m.top = m.bottom = static_cast<int>(h - 0.9f * h);
    } else {
      m.left = m.right = static_cast<int>((w - h) * 0.5f);
    }
    return m;
  }
  m.left = FractionMargin(width, notice.left, "left");
  m.top = FractionMargin(height, notice.top, "top");
  m.right = FractionMargin(width, notice.right, "right");
  m.bottom = FractionMargin(height, notice.bottom, "bottom");
  return m;
}

void WebViewController::ShowNoticeWebView() {
  if (!noticeList) return;
  // A notice page is loaded only from the web; anything else is skipped.
  while (!noticeList->empty() && !IsWebURL(noticeList->front().url)) {
    spdlog::warn("===== notice {} is not an http(s) page, skipped: \"{}\"", noticeList->front().id,
                 noticeList->front().url);
    noticeList->erase(noticeList->begin());
  }
  if (noticeList->empty()) {
    spdlog::info("noticeUrlList is zero");
    noticeList.reset();
    return;
  }
  const online::Notice_Response_Item notice = noticeList->front();
  if (noticeWebView) Destroy(noticeWebView);
  noticeWebView = CreateView("NoticeWebView", "=====notice web View CallbackMessage: ");
  if (!noticeWebView) {
    spdlog::warn("===== web views: {} notices not shown", noticeList->size());
    // With no view the whole queue is dropped, before anything is paused or dimmed.
    noticeList.reset();
    return;
  }
  TouchPause(true);
  Dim(true);
  try {
    const Margins m = NoticeMargins(notice, Ask(context_.screenWidth), Ask(context_.screenHeight));
    spdlog::info("===== left: {0} / top: {1} / right: {2} / bottom: {3}", m.left, m.top, m.right,
                 m.bottom);
    noticeWebView->hide_scroll_bars();
    noticeWebView->set_margins(m.left, m.top, m.right, m.bottom);
    noticeWebView->load(notice.url);
    noticeWebView->set_visible(true);
  } catch (const std::exception& e) {
    // The view stays in `noticeWebView` after a failure, so "close" or the back key can still end
    // the pause and move on.
    spdlog::error("===== notice web view could not be placed: {}", e.what());
  }
}

std::unique_ptr<platform::WebView> WebViewController::CreateView(const char* name,
                                                                 const char* callbackLog) {
  if (!factory_) return nullptr;
  // The callback runs inside the factory's pump: it only keeps the message.
  auto view = factory_->create(name, [this, callbackLog](const std::string& message) {
    spdlog::info("{}{}", callbackLog, message);
    // A later message in the same pump replaces an earlier one. The lambda keeps `callbackLog` as
    // a bare pointer, so callers must pass text that outlives the view, as string literals do.
    CallbackMessage = message;
  });
  if (!view) spdlog::warn("===== web views: no {} could be made", name);
  return view;
}

// Needs a non-null view; callers check first. The reset leaves the member null, which is what the
// `...Exists` queries test.
void WebViewController::Destroy(std::unique_ptr<platform::WebView>& view) {
  view->clear_cache();
  view.reset();
}

void WebViewController::MoveNext() {
  if (factory_) factory_->pump();
  // Asked before the `||` below, so a key that the views caught is taken in this frame even when
  // the game also reports one.
  const bool backInView = factory_ && factory_->take_back_key();
  const bool back = Ask(context_.backKeyDown) || backInView;
  if (back) {
    for (std::unique_ptr<platform::WebView>* view : {&rankingWebView, &noticeWebView}) {
      if (!*view) continue;
      // Back walks the page's history first; only a page with none left turns it into "close",
      // which overrides a message received in this pump.
      if ((*view)->can_go_back())
        (*view)->go_back();
      else
        CallbackMessage = "close";
    }
  }
  if (CallbackMessage.empty()) return;
  // Emptied before handling, so a message that arrives during handling is kept for the next frame.
  HandleMessage(std::exchange(CallbackMessage, {}));
}

bool WebViewController::NoticeOnShow() const {
  return noticeWebView && noticeList && !noticeList->empty();
}

void WebViewController::HandleMessage(const std::string& message) {
  if (!rankingWebView && !noticeWebView) {
    spdlog::info("===== web views: \"{}\" dropped, no page on show", message);
    return;
  }
  if (message == "clicklogin") {
    if (rankingWebView) {
      rankingWebView->set_visible(false);
      Destroy(rankingWebView);
    }
    if (context_.openLogin)
      context_.openLogin();
    else
      spdlog::info("===== web views: no sign-in popup to open");
    return;
  }
  // The notice messages read the front of `noticeList`, so they do nothing when only a full-screen
  // page is up.
  const bool notice = NoticeOnShow();
  if (message == "today_open") {
    if (notice) TodayOpen(noticeList->front().id);
  } else if (message == "open_url") {
    if (notice) OpenURL(noticeList->front().link);
  } else if (message == "today_close") {
    if (notice) {
      // Must come before `Close`, which erases the front notice whose id is needed here.
      TodayClose(noticeList->front().id);
      Close();
    }
  } else if (message == "close") {
    Close();
  }
}

// Appends to the stored list, so "12" and id 15 give "12_15". One time is kept for the whole list
// and is that of the latest call.
void WebViewController::TodayClose(int id) {
  std::string list = Preferences::GetString(PreferenceKey_Config::TodayClose, "");
  if (!list.empty()) list += '_';
  list += std::to_string(id);
  Preferences::SetString(PreferenceKey_Config::TodayClose, list);
  const platform::DateTime now = context_.now ? context_.now() : platform::now();
  Preferences::SetDateTime(PreferenceKey_Config::TodayCloseTime, now);
  spdlog::info("=====TodayClose: {}", list);
  spdlog::info("=====TodayCloseTime: {0}", platform::format_date_time(now));
}

void WebViewController::TodayOpen(int id) {
  const std::string list = Preferences::GetString(PreferenceKey_Config::TodayClose, "");
  if (list.empty()) return;
  std::vector<std::string> ids = SplitIds(list);
  // Compares whole ids, so removing 1 leaves 12 alone, and it removes repeated entries too. The
  // stored time is not changed.
  std::erase(ids, std::to_string(id));
  const std::string kept = JoinIds(ids);
  Preferences::SetString(PreferenceKey_Config::TodayClose, kept);
  spdlog::info("=====TodayClose: {}", kept);
}

// Closes the full-screen page and the notice if both are up, then goes on to the next notice.
void WebViewController::Close() {
  if (rankingWebView) {
    rankingWebView->set_visible(false);
    Destroy(rankingWebView);
  }
  if (!noticeWebView) return;
  // Released for each notice; `ShowNoticeWebView` pauses and dims again if another follows.
  TouchPause(false);
  Dim(false);
  noticeWebView->set_visible(false);
  const std::size_t before = noticeList ? noticeList->size() : 0;
  spdlog::info("=====before noticeLength: {0}", before);
  // Without this the same notice would come up again below. After the last one the list is empty
  // and `ShowNoticeWebView` resets it.
  if (before > 0) noticeList->erase(noticeList->begin());
  spdlog::info("=====after noticeLength: {0}", noticeList ? noticeList->size() : 0);
  Destroy(noticeWebView);
  ShowNoticeWebView();
}

void WebViewController::TouchPause(bool paused) const {
  if (context_.touchPause) context_.touchPause(paused);
}

void WebViewController::Dim(bool shown) const {
  if (context_.dim) context_.dim(shown);
}

}  // namespace zintara

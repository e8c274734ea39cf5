// The catalogue of other games against a loopback picture server through the
// real client and a real cache folder: the order of the entries, the cache
// and its emptying, refused names, failed pictures, the loading panel, the
// market pages and closing mid-download. With ZINTARA_POPUP_SHOTS naming a
// folder, a loaded catalogue is written there too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../gui/gui_fixture.h"
#include "engine/headless/headless_backend.h"
#include "engine/image_io.h"
#include "online/fake_backend.h"
#include "online/more_games/picture_cache.h"
#include "ui/popups/popup_more_games.h"
#include "ui/popups/popup_more_games_item.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_scroll_view.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

using namespace std::chrono_literals;
using platform::RuntimePlatform;

// Gives a picture of one flat colour, four bytes a pixel. The cast comes first so that the whole
// product is computed in size_t. If encoding fails, the test is marked as failed and the empty
// string returned is no picture.
std::string Png(int w, int h) {
  engine::Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
  const auto bytes = engine::encode_png(image);
  if (!bytes) ADD_FAILURE() << "encode_png failed";
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Joins the catalogue popup to a loopback picture server, a real client and a temporary cache
// folder. A test serves pictures, sets the list, then opens the popup. The entries go through the
// cache or the client and end as items, which are compared with the requests the server saw and
// the files left in the folder.
struct Catalogue {
  explicit Catalogue(Language lang = Language::English,
                     RuntimePlatform platform = RuntimePlatform::Other)
      : world(1080, 1920, lang) {
    world.Make(GUIHooks{}, [this, lang, platform](PopUpController_Imp& m) {
      PopUpHooks h;
      h.SetTimeScale = [this](float s) { timeScales.push_back(s); };
      // Passed as a function, so the client is looked up when the popup needs it. The cache folder
      // below is worked out once, while the popups are being installed.
      h.moreGames.http = [this] { return &http; };
      h.moreGames.cacheFolder = folder();
      // The return type is spelled out because a deduced one would drop the reference and copy the
      // configuration. As it is, the popup sees whatever List() has set by the next opening.
      h.moreGames.config = [this]() -> const std::optional<ConfigData>& { return config; };
      h.moreGames.language = [lang] { return lang; };
      h.moreGames.platform = platform;
      h.moreGames.developerPageAndroid = "https://play.example/dev";
      h.moreGames.developerPageIos = "https://apps.example/dev";
      // Records the address instead of leaving the test, and reports success.
      h.moreGames.openURL = [this](std::string_view url) {
        opened.emplace_back(url);
        return true;
      };
      popup = InstallStandardPopUps(m, h).moreGames;
    });
    world.root.apply_anchors();
  }
  ~Catalogue() { backend.release(); }

  std::filesystem::path folder() const { return online::MoreGamesFolder(cacheRoot.path()); }

  // An entry whose pictures the server has at /<name>/en and /<name>/ko.
  RemoteConfigData_MoreGames Entry(const std::string& name, bool active = true) const {
    RemoteConfigData_MoreGames e;
    e.IsActive = active;
    e.TextureName = name;
    e.En_ImageUrl = backend.base() + "/" + name + "/en";
    e.Ko_ImageUrl = backend.base() + "/" + name + "/ko";
    e.AosClickUrl = "https://play.example/" + name;
    e.IosClickUrl = "https://apps.example/" + name;
    return e;
  }
  // Both languages get the same answer, so a test that cares about the language has to look at the
  // path requested.
  void Serve(const std::string& name, const std::string& body, int status = 200) {
    for (const char* lang : {"/en", "/ko"})
      backend.reply("/" + name + lang, testing::FakeBackend::Reply{.status = status, .body = body});
  }
  // Starts from a fresh configuration, so the former list is gone. An open popup keeps its items;
  // the new list counts from the next loading.
  void List(std::vector<RemoteConfigData_MoreGames> entries) {
    config = ConfigData{};
    config->MoreGames = std::move(entries);
  }

  template <class Pred>
  bool Until(Pred done) {
    return world.UntilAnswered(http, done);
  }
  // Opens and waits for the loading to end and the popup to stand still.
  void Open() {
    ASSERT_TRUE(PopUpController_Imp::Open_MoreGames());
    ASSERT_TRUE(Until([this] { return !popup->isLoading(); }));
    world.Frames(30);
  }
  void CloseNow() {
    world.Tap(*popup->_button_Close);
    world.Frames(30);
    ASSERT_FALSE(PopUpController::IsPopUpOpened());
  }
  // Counts from the creation of the world, not from the last opening: a number that stays the same
  // over a second opening means that no new request was made.
  std::size_t Requests() { return backend.seen().size(); }
  // The names come in the popup's own order, each made of "Item_", the entry's texture name and
  // the language suffix.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const Popup_MoreGamesItem* item : popup->items()) names.push_back(item->node().name());
    return names;
  }
  // True if even one of the four parts is on, so a false result proves that all are off. A test
  // that needs all of them on has to check each one.
  bool LoadingShown() const {
    return popup->_loadingPanel->active_self() || popup->_loadingBackground->node().active_self() ||
           popup->_loadingObject->active_self() ||
           popup->_button_LoadingClose->node().active_self();
  }
  // Puts in a file that belongs to no entry; it survives only if the folder is not emptied. The
  // folder must already exist, as a stream does not create it, so this comes after a first
  // loading.
  void Stray() { std::ofstream(folder() / "stray") << "x"; }

  // The cache root and the client come before the world, because installing the popups uses the
  // folder and the popup may use the client until it is destroyed.
  testing::TempDir cacheRoot;
  testing::FakeBackend backend;
  platform::HttpClient http;
  testing::GuiWorld world;
  std::optional<ConfigData> config;
  Popup_MoreGames* popup = nullptr;
  std::vector<float> timeScales;
  std::vector<std::string> opened;
};

// With "first", "wide" and the inactive "off" listed, the popup shows "wide" and then "first": it
// walks the list backwards and skips what is inactive.
TEST(MoreGamesPopUp, EntriesRunFromTheLastActiveOneAtTheirOwnSize) {
  struct Case {
    Language lang;
    const char* path;    // the picture asked for
    const char* suffix;  // of the cached file
  };
  for (const Case& c :
       {Case{Language::English, "/en", "English"}, Case{Language::Korean, "/ko", "Korean"}}) {
    SCOPED_TRACE(c.suffix);
    Catalogue w(c.lang);
    w.Serve("first", Png(300, 100));
    w.Serve("wide", Png(1000, 200));
    w.Serve("off", Png(300, 100));
    // The last entry is inactive: the list starts with the one before it.
    w.List({w.Entry("first"), w.Entry("wide"), w.Entry("off", false)});
    w.Open();
    EXPECT_TRUE(w.popup->isLoadSuccess());
    EXPECT_EQ(w.Shown(), (std::vector<std::string>{std::string("Item_wide") + c.suffix,
                                                   std::string("Item_first") + c.suffix}));
    const auto& items = w.popup->items();
    ASSERT_EQ(items.size(), 2u);
    // The y axis points up, so the earlier item has the greater value.
    EXPECT_GT(items[0]->node().local_position().y, items[1]->node().local_position().y);
    // Only the wider-than-the-list picture is scaled, evenly.
    const float list = Popup_MoreGames::kListWidth;
    // The 1000 by 200 picture is scaled by the list width over 1000, which brings its height to a
    // fifth of the new width.
    EXPECT_EQ(items[0]->shownSize(), (engine::Vec2{list, 200 * list / 1000}));
    EXPECT_EQ(items[1]->shownSize(), (engine::Vec2{300, 100}));
    for (const Popup_MoreGamesItem* item : items) {
      // The button takes the size of the picture as shown, so the area that can be tapped matches
      // what is seen.
      EXPECT_EQ(item->_button->size(), item->shownSize());
      EXPECT_EQ(item->_texture->size(), item->shownSize());
    }
    EXPECT_TRUE(w.backend.seen("/off" + std::string(c.path)).empty());
    EXPECT_EQ(w.backend.seen("/first" + std::string(c.path)).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(w.folder() / (std::string("wide") + c.suffix)));
  }
}

// The second opening must do without the server, so an unchanged request count together with the
// right size shows that the file was read.
TEST(MoreGamesPopUp, ADownloadIsStoredAsPngAndReadBackWithoutARequest) {
  Catalogue w;
  w.Serve("game", Png(40, 30));
  w.List({w.Entry("game")});
  w.Open();
  ASSERT_EQ(w.Requests(), 1u);
  // A second cache object on the same folder reads the picture from disk, independently of what
  // the popup holds in memory. The key is the texture name with the language suffix, without the
  // "Item_" of the node.
  online::PictureCache cache(w.folder());
  const auto stored = cache.Read("gameEnglish");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->width, 40);
  w.CloseNow();

  // The server forgets the picture: only the cache can show it now.
  w.Serve("game", "", 404);
  w.Open();
  EXPECT_EQ(w.Requests(), 1u);
  EXPECT_EQ(w.Shown(), std::vector<std::string>{"Item_gameEnglish"});
  EXPECT_EQ(w.popup->items()[0]->shownSize(), (engine::Vec2{40, 30}));
}

TEST(MoreGamesPopUp, AnyEntryWithoutItsFileEmptiesTheFolderAtEveryOpening) {
  struct Case {
    const char* name;
    bool secondActive;
    // Both rows give 2 for different reasons. With "b" inactive, each opening finds its file
    // missing, empties the folder and downloads "a" again: 1 + 1. With both active, the first
    // opening downloads two and the second none: 2 + 0.
    std::size_t requestsAfterTwoOpenings;
    bool strayKept;
  };
  for (const Case& c : {Case{"an inactive entry never gets its file", false, 2, false},
                        Case{"every entry cached", true, 2, true}}) {
    SCOPED_TRACE(c.name);
    Catalogue w;
    w.Serve("a", Png(20, 20));
    w.Serve("b", Png(20, 20));
    w.List({w.Entry("a"), w.Entry("b", c.secondActive)});
    w.Open();
    w.CloseNow();
    // Added between the openings, so its fate shows what the second one did to the folder.
    w.Stray();
    w.Open();
    EXPECT_EQ(w.Requests(), c.requestsAfterTwoOpenings);
    EXPECT_EQ(std::filesystem::exists(w.folder() / "stray"), c.strayKept);
    EXPECT_EQ(w.popup->items().size(), c.secondActive ? 2u : 1u);
  }
}

// Covers a step to the parent folder, a separator, an empty name and a length: 125 letters and the
// 7 of "English" make 132. A refused entry is passed over without stopping the rest of the list.
TEST(MoreGamesPopUp, ANameThatIsNotAPlainFileNameIsRefused) {
  for (const std::string& bad : {std::string("../x"), std::string("a/b"), std::string(""),
                                 std::string(125, 'n')}) {  // too long with its suffix
    SCOPED_TRACE(bad);
    Catalogue w;
    w.Serve("good", Png(20, 20));
    // A copy of the good entry with its own address, where a proper picture is served, so the name
    // is the only reason left to refuse it.
    RemoteConfigData_MoreGames refused = w.Entry("good");
    refused.TextureName = bad;
    refused.En_ImageUrl = w.backend.base() + "/bad/en";
    w.Serve("bad", Png(20, 20));
    w.List({refused, w.Entry("good")});
    w.Open();
    EXPECT_EQ(w.Shown(), std::vector<std::string>{"Item_goodEnglish"});
    EXPECT_TRUE(w.backend.seen("/bad/en").empty());
    // This is the place that "../x" with its suffix would reach from a folder directly under the
    // cache root.
    EXPECT_FALSE(std::filesystem::exists(w.cacheRoot.path() / "xEnglish"));
    EXPECT_TRUE(w.popup->isLoadSuccess());
    // It does not count as a missing file either.
    w.CloseNow();
    w.Stray();
    w.Open();
    EXPECT_TRUE(std::filesystem::exists(w.folder() / "stray"));
    // The one request is for the good picture at the first opening; the second opening found it in
    // the cache.
    EXPECT_EQ(w.Requests(), 1u);
  }
}

// A configuration that never came and one without a list are treated alike: the popup stops before
// it touches the network or creates the cache folder.
TEST(MoreGamesPopUp, WithoutAListTheFailureTextShowsAndNothingIsAsked) {
  struct Case {
    const char* name;
    std::optional<ConfigData> config;
  };
  for (const Case& c : {Case{"no configuration", std::nullopt}, Case{"no list", ConfigData{}}}) {
    SCOPED_TRACE(c.name);
    Catalogue w;
    w.config = c.config;
    ASSERT_TRUE(PopUpController_Imp::Open_MoreGames());
    w.world.Frames(30);
    EXPECT_TRUE(w.popup->_label_LoadFail->node().active_self());
    EXPECT_EQ(w.popup->_label_LoadFail->text(), TextSet::MoreGamesPopup_LoadFailLabel());
    EXPECT_FALSE(w.LoadingShown());
    EXPECT_TRUE(w.popup->items().empty());
    EXPECT_EQ(w.http.pending(), 0u);
    EXPECT_EQ(w.Requests(), 0u);
    EXPECT_FALSE(std::filesystem::exists(w.folder()));
  }
}

// Three ways to fail surround one good entry: an error status, a body that is no picture, and an
// address that is not a web one. Each costs only its own banner.
TEST(MoreGamesPopUp, ABrokenPictureIsLeftOutAndTheLoadingEnds) {
  Catalogue w;
  w.Serve("missing", "", 404);
  w.Serve("fine", Png(20, 20));
  w.Serve("garbage", "not a picture");
  RemoteConfigData_MoreGames elsewhere = w.Entry("elsewhere");
  elsewhere.En_ImageUrl = "file:///etc/passwd";
  w.List({w.Entry("missing"), w.Entry("fine"), w.Entry("garbage"), elsewhere});
  w.Open();
  EXPECT_EQ(w.Shown(), std::vector<std::string>{"Item_fineEnglish"});
  // The nodes of the failed entries are removed from the parent too, not just left out of the item
  // list.
  EXPECT_EQ(w.popup->_parent_Items->child_count(), 1u);
  EXPECT_TRUE(w.popup->isLoadSuccess());
  EXPECT_FALSE(w.LoadingShown());
  EXPECT_FALSE(std::filesystem::exists(w.folder() / "missingEnglish"));
  // The server answered this one with status 200, so the body must have been found unreadable
  // before anything was kept.
  EXPECT_FALSE(std::filesystem::exists(w.folder() / "garbageEnglish"));
  EXPECT_FALSE(w.popup->_label_LoadFail->node().active_self()) << "one banner is there";
}

// Load success and the failure text are separate things: the first says that the list was worked
// through, the second that active entries gave no banner at all.
TEST(MoreGamesPopUp, WhenNoBannerCanBeHadTheLoadFailureTextShows) {
  Catalogue w;
  w.Serve("missing", "", 404);
  w.List({w.Entry("missing")});
  w.Open();
  EXPECT_TRUE(w.popup->items().empty());
  EXPECT_TRUE(w.popup->isLoadSuccess());
  EXPECT_TRUE(w.popup->_label_LoadFail->node().active_self());

  // A list of inactive entries only is no failure: nothing was to be shown.
  RemoteConfigData_MoreGames off = w.Entry("missing");
  off.IsActive = false;
  // Set while the popup is still open; it takes effect with the opening after the close.
  w.List({off});
  w.CloseNow();
  w.Open();
  EXPECT_FALSE(w.popup->_label_LoadFail->node().active_self());
}

TEST(MoreGamesPopUp, TheLoadingPanelTurnsWhileAPictureIsOnTheWay) {
  Catalogue w;
  // The held reply keeps the popup loading until release(), so the panel can be examined for as
  // many frames as needed.
  w.backend.reply("/slow/en", testing::FakeBackend::Reply{.body = Png(20, 20), .hold = true});
  w.List({w.Entry("slow")});
  ASSERT_TRUE(PopUpController_Imp::Open_MoreGames());
  w.world.Frames(10);
  EXPECT_TRUE(w.popup->isLoading());
  EXPECT_TRUE(w.popup->_loadingPanel->active_self());
  EXPECT_TRUE(w.popup->_loadingBackground->node().active_self());
  EXPECT_TRUE(w.popup->_loadingObject->active_self());
  EXPECT_TRUE(w.popup->_button_LoadingClose->node().active_self());
  // Measured after ten frames of loading, so the check compares two angles and does not depend on
  // where the turn began. At 6 degrees a frame, 15 frames make 90.
  const float turned = w.popup->_loadingObject->local_rotation();
  w.world.Frames(15);  // a quarter turn
  // 0 to 360 degrees: counter-clockwise.
  EXPECT_NEAR(w.popup->_loadingObject->local_rotation() - turned, 90, 1);
  EXPECT_EQ(w.timeScales, std::vector<float>{1.25f});

  w.backend.release();
  ASSERT_TRUE(w.Until([&] { return !w.popup->isLoading(); }));
  EXPECT_TRUE(w.popup->isLoadSuccess());
  EXPECT_FALSE(w.LoadingShown());
  // The angle is set back at the end, so the next loading starts upright.
  EXPECT_EQ(w.popup->_loadingObject->local_rotation(), 0);
  EXPECT_EQ(w.popup->items().size(), 1u);
}

// On a platform that is neither Android nor iOS the banner falls back to the Android address,
// while the maker's button opens nothing, which is why that row has a single address.
TEST(MoreGamesPopUp, ButtonsOpenThePagesOfThePlatform) {
  struct Case {
    RuntimePlatform platform;
    std::vector<std::string> opened;  // the banner, then the maker's page
  };
  const Case cases[] = {
      {RuntimePlatform::Android, {"https://play.example/game", "https://play.example/dev"}},
      {RuntimePlatform::IPhonePlayer, {"https://apps.example/game", "https://apps.example/dev"}},
      {RuntimePlatform::Other, {"https://play.example/game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    Catalogue w(Language::English, c.platform);
    w.Serve("game", Png(200, 100));
    w.List({w.Entry("game")});
    w.Open();
    ASSERT_EQ(w.popup->items().size(), 1u);
    w.world.Tap(*w.popup->items()[0]->_button);
    w.world.Tap(*w.popup->_button_MoreGames);
    EXPECT_EQ(w.opened, c.opened);
  }
}

// Closing and reopening both drop the request, but they treat the items differently: a refresh
// clears them at once, while closing leaves them in place.
TEST(MoreGamesPopUp, ClosingOrReopeningMidDownloadDropsIt) {
  struct Case {
    const char* name;
    bool reopen;
  };
  for (const Case& c : {Case{"closed", false}, Case{"reopened", true}}) {
    SCOPED_TRACE(c.name);
    Catalogue w;
    w.backend.reply("/slow/en", testing::FakeBackend::Reply{.body = Png(20, 20), .hold = true});
    w.List({w.Entry("slow")});
    ASSERT_TRUE(PopUpController_Imp::Open_MoreGames());
    // The server holds the request it has seen.
    ASSERT_TRUE(w.Until([&] { return w.backend.seen("/slow/en").size() == 1; }));
    w.world.Frames(30);  // open and still
    // Confirms that the download is really under way; otherwise the zero expected after the drop
    // would prove nothing.
    ASSERT_EQ(w.http.pending(), 1u);
    if (c.reopen) {
      w.popup->Refresh();               // as the manager does on opening
      EXPECT_EQ(w.http.pending(), 0u);  // dropped; the new loading asks a frame later
      EXPECT_EQ(w.popup->_parent_Items->child_count(), 0u);
    } else {
      // The loading panel has a close button of its own, separate from the one that CloseNow()
      // taps.
      w.world.Tap(*w.popup->_button_LoadingClose);
      w.world.Frames(30);
      EXPECT_FALSE(PopUpController::IsPopUpOpened());
      EXPECT_EQ(w.http.pending(), 0u);
    }
    w.backend.release();
    if (c.reopen) {
      ASSERT_TRUE(w.Until([&] { return !w.popup->isLoading(); }));
      EXPECT_EQ(w.popup->items().size(), 1u);
      // The first request was dropped and the refresh sent another, so the server has seen two for
      // a single banner.
      EXPECT_EQ(w.backend.seen("/slow/en").size(), 2u);
    } else {
      // The dropped download never lands: nothing is stored or shown.
      for (int i = 0; i < 50; ++i) {
        // Some 100 ms of pumping after the release give a late answer every chance to arrive
        // before the checks.
        w.http.pump();
        std::this_thread::sleep_for(2ms);
      }
      EXPECT_FALSE(std::filesystem::exists(w.folder() / "slowEnglish"));
      // The item was made before its picture came and stays after the close; its size of zero
      // shows that no picture ever reached it.
      EXPECT_EQ(w.popup->items().size(), 1u);
      EXPECT_EQ(w.popup->items()[0]->shownSize(), (engine::Vec2{0, 0}));
    }
  }
}

// A loaded catalogue in both languages: the first banner hangs from the top
// of the list, inside it. Written out for the eye when asked.
TEST(MoreGamesPopUp, Look) {
  // Null when the variable is not set; the position is then still checked and only the writing of
  // pictures is skipped.
  const char* dir = std::getenv("ZINTARA_POPUP_SHOTS");
  for (Language lang : {Language::English, Language::Korean}) {
    Catalogue w(lang);
    for (const char* name : {"one", "two", "three", "four"}) w.Serve(name, Png(560, 240));
    w.List({w.Entry("one"), w.Entry("two"), w.Entry("three"), w.Entry("four")});
    w.Open();
    ASSERT_EQ(w.popup->items().size(), 4u);
    const auto* clip = w.popup->_scrollView->node().get_component<ui::UIPanel>();
    const engine::ClipRect list = clip->world_clip_rect();
    // In the entries' units: the list's top edge and the first banner's.
    const engine::Vec2 listTop =
        w.popup->_parent_Items->inverse_transform_point({list.min.x, list.max.y});
    const Popup_MoreGamesItem& first = *w.popup->items()[0];
    // An item's position is its centre, so half of its shown height is added to reach its top
    // edge. Half a unit is allowed for rounding.
    EXPECT_NEAR(first.node().local_position().y + first.shownSize().y / 2, listTop.y, 0.5f);
    if (!dir) continue;
    std::filesystem::create_directories(dir);
    engine::HeadlessBackend backend{engine::HeadlessConfig{1080, 1920, {}, {}}};
    // Draws through the camera of the test's own world, at the size that world was made with. The
    // language is part of the name, so the second picture does not replace the first.
    ASSERT_TRUE(backend.capture(
        {&w.world.root.camera()},
        std::string(dir) + "/more_games_" + (lang == Language::Korean ? "ko" : "en") + ".png"));
  }
}

}  // namespace
}  // namespace zintara

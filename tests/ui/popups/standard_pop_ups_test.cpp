// The game's popups through the manager: the alert catalogue, pause, the
// settings with a live dark-mode switch, the revive countdown, the promotion
// requests, the tutorial's pages; and their pictures in both languages
// (written to ZINTARA_POPUP_SHOTS when it names a folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../gui/gui_fixture.h"
#include "data/firebase_log_controller.h"
#include "engine/headless/headless_backend.h"
#include "game/core/in_game_imp.h"
#include "ui/gui/menu_button.h"
#include "ui/popups/alert_catalogue.h"
#include "ui/popups/how_to_play.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/popups/pop_up_pause.h"
#include "ui/popups/pop_up_request.h"
#include "ui/popups/pop_up_revive.h"
#include "ui/popups/pop_up_setting.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_alert_panel.h"
#include "ui/popups/popup_consent.h"
#include "ui/popups/popup_more_games.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

// Installs the game's standard popups in a 1080 by 1920 test world and exercises them through the
// static popup manager, with a few direct calls to SetString and the drawing helpers. A test
// builds a World, opens a popup, calls Settle so that the animation finishes and the buttons
// react, then taps and checks labels, colours and saved user data. User data, the score, the
// analytics gate and the URL opener are static and outlive a World, so tests set the values they
// depend on first and clear the callbacks that capture locals.
struct World {
  explicit World(Language lang = Language::English, bool dark = false)
      : world(1080, 1920, lang, dark) {
    // Asks UserData at the time of each call, so a tap on the dark-mode switch is seen without
    // rebuilding the world. It captures nothing and may therefore stay registered after this World
    // is gone.
    ColorSet::set_dark_mode_source([] { return UserData::OnDarkMode(); });
    ColorSet::Initialize();
    world.Make(GUIHooks{}, [this](PopUpController_Imp& m) {
      PopUpHooks h;
      h.BackToTitle = [this] { ++backToTitle; };
      popups = InstallStandardPopUps(m, h);
    });
    world.root.apply_anchors();
    SetURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this. The destructor body runs before the members are destroyed, so no
  // link can be pushed into a dead vector.
  ~World() { SetURLOpener({}); }
  // 30 frames are half a second at 60 frames a second, longer than the 0.3 s (18 frames) of a
  // popup's closing animation.
  void Settle() { world.Frames(30); }

  testing::GuiWorld world;
  StandardPopUps popups;
  int backToTitle = 0;
  std::vector<std::string> opened;
};

// Written out by hand, so a new kind has to be added here to be covered. None is left out because
// its title is blank; the catalogue test checks it separately.
const AlertPopUpType kAllKinds[] = {
    AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error,
    AlertPopUpType::Network_NotReachable,
    AlertPopUpType::SmartShop_WebRequest_Error,
    AlertPopUpType::Availability_SmartShopPromotionItem,
    AlertPopUpType::Expiration_SmartShopPromotionItem,
    AlertPopUpType::PowerMode_LimitCount,
    AlertPopUpType::PowerMode_State_Moving,
    AlertPopUpType::SpeedMode_State_Moving,
    AlertPopUpType::RewardAdOpeningAfterForceClose,
    AlertPopUpType::PowerMode_Guide,
    AlertPopUpType::SpeedMode_Guide,
    AlertPopUpType::Not_Connection_Network,
    AlertPopUpType::FCM_Reward_Item,
    AlertPopUpType::Update_Reward_Item,
    AlertPopUpType::Failed_RankingScore,
    AlertPopUpType::Expired_Ranking,
    AlertPopUpType::Force_Update,
    AlertPopUpType::Recommended_Update};

// Calls SetString directly on one alert, without opening it. Since the same labels are reused for
// all kinds, a kind that failed to set its button or close state would show what the kind before
// it left.
TEST(AlertCatalogue, EveryKindHasItsTextsAndRetryOnlyWhereARetryHelps) {
  World w;
  Popup_Alert& a = *w.popups.alert;
  for (AlertPopUpType k : kAllKinds) {
    a.SetString(k);
    SCOPED_TRACE(std::string(AlertPopUpTypeName(k)));
    EXPECT_FALSE(a.label_Title->text().empty());
    EXPECT_FALSE(a.label_Comment->text().empty());
    // A remaining {0} would mean that a number or name was not filled into the text.
    EXPECT_EQ(a.label_Comment->text().find("{0}"), std::string::npos);
    const bool retry = k == AlertPopUpType::Network_NotReachable ||
                       k == AlertPopUpType::SmartShop_WebRequest_Error ||
                       k == AlertPopUpType::SmartShop_RequestAdvertisingIdentifierAsync_Error;
    EXPECT_EQ(a.label_BtnTry->text(), retry ? TextSet::Btn_Retry() : TextSet::Btn_OK());
    EXPECT_EQ(a.btn_Close->node().active_self(), k != AlertPopUpType::Force_Update);
  }
  // Runs after Force_Update, which comes earlier in the list and hides the close button, and shows
  // that None leaves the button visible and clears the title.
  a.SetString(AlertPopUpType::None);
  EXPECT_TRUE(a.label_Title->text().empty());
  EXPECT_TRUE(a.btn_Close->node().active_self());
  EXPECT_EQ(AlertComment(AlertPopUpType::Update_Reward_Item),
            "Update users will receive\n30 speed/power items\nas a gift!");
}

// A long title or comment goes on more lines rather than shrinking to small
// print, and the title stays above its comment: the alert's kinds and the
// sign-in and backup cards' answers, in both languages.
TEST(AlertCatalogue, TextsStayLargeAndTheTitleAboveTheComment) {
  for (Language lang : {Language::English, Language::Korean}) {
    World w(lang);
    // Works in local coordinates with y upwards and positions at the labels' centres, so title and
    // comment need the same parent. A title at y 100 with height 40 ends at 80; a comment at y 0
    // with height 120 starts at 60; the gap of 20 passes, as it is more than 8.
    auto check = [](const ui::UILabel& title, const ui::UILabel& comment, const std::string& what) {
      // A label may shrink to fit, but not below kLeastShrink of its nominal font size. The 1e-3
      // absorbs float rounding.
      for (const ui::UILabel* l : {&title, &comment})
        EXPECT_GE(l->effective_font_size(), popups::kLeastShrink * l->font_size() - 1e-3f)
            << what << ": \"" << l->text() << "\"";
      const float titleBottom = title.node().local_position().y - title.height() / 2;
      const float commentTop = comment.node().local_position().y + comment.height() / 2;
      EXPECT_GT(titleBottom, commentTop + 8) << what << ": \"" << title.text() << "\"";
    };
    Popup_Alert& a = *w.popups.alert;
    for (AlertPopUpType k : kAllKinds) {
      a.SetString(k);
      check(*a.label_Title, *a.label_Comment, std::string(AlertPopUpTypeName(k)));
    }
    popups::AlertPanel card = popups::BuildAlertPanel(w.world.gui->node(), 640);
    // Built inside the loop, after World has been given the language, so the pointers are taken
    // from the texts of the language under test.
    const std::pair<const std::string*, const std::string*> answers[] = {
        {&TextSet::BackupSuccess_Title(), &TextSet::BackupSuccess_Comment()},
        {&TextSet::BackupFail_Title(), &TextSet::BackupFail_Comment()},
        {&TextSet::Login_Success_Title(), &TextSet::Login_Success_Comment()},
        {&TextSet::Login_Failed_Title(), &TextSet::Login_Failed_Comment()},
        {&TextSet::Login_FirebaseAuthFailed_Title(), &TextSet::Login_FirebaseAuthFailed_Comment()},
        {&TextSet::NotSupported_Title(), &TextSet::NotSupported_Comment()},
        {&TextSet::StateIsSignOut_Title(), &TextSet::StateIsSignOut_Comment()},
        {&TextSet::LogOutSuccess_Title(), &TextSet::LogOutSuccess_Comment()},
    };
    // One card serves all the answers, so each pair is also laid out over the sizes left by the
    // one before.
    for (const auto& [title, comment] : answers) {
      popups::ShowAlertTexts(card, *title, *comment);
      check(*card.title, *card.comment, "card");
    }
    // The consent's long text, set up when the popups are initialised.
    check(*w.popups.consent->_label_Title, *w.popups.consent->_label_Desc, "consent");
    const ui::UILabel& catalogue = *w.popups.moreGames->_label_Title;
    EXPECT_GE(catalogue.effective_font_size(), popups::kLeastShrink * catalogue.font_size() - 1e-3f)
        << catalogue.text();
  }
}

// Sends the same alert twice, once with the gate unchecked and once with it available. The sink
// refers to a local vector, so it has to be removed before the test returns.
TEST(AlertCatalogue, TheEventGoesThroughTheAnalyticsGate) {
  World w;
  std::vector<std::string> events;
  FirebaseLogController::set_sink([&](const std::string& e) { events.push_back(e); });
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
  w.popups.alert->SetString(AlertPopUpType::Network_NotReachable);
  EXPECT_TRUE(events.empty());  // dropped until the cloud check succeeds
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusAvailable);
  w.popups.alert->SetString(AlertPopUpType::Network_NotReachable);
  // Exactly one event: the one raised while the gate was closed is dropped, not kept and sent
  // later.
  EXPECT_EQ(events, std::vector<std::string>{"AlertPopup_Network_NotReachable"});
  FirebaseLogController::set_sink({});
  FirebaseLogController::set_dependencyStatus(FirebaseLogController::kStatusUnchecked);
}

// Presses both buttons of a forced update and expects the popup to stay. As neither button closes
// it, Reset is what frees the manager for the second alert; without it that alert would wait in
// the queue.
TEST(AlertCatalogue, ForceUpdateCannotBeDismissed) {
  World w;
  PopUpController::AddAlert(AlertPopUpType::Force_Update, true);
  w.Settle();
  Popup_Alert& a = *w.popups.alert;
  ASSERT_EQ(PopUpController::GetCurrentPopup(), &a);
  w.world.Tap(*a.btn_Retry);
  // Calls click directly because the button's node is inactive for this kind, as the catalogue
  // test checks.
  a.btn_Close->click();  // even the hidden close button
  w.Settle();
  EXPECT_EQ(PopUpController::GetCurrentPopup(), &a);
  EXPECT_TRUE(a.node().active_self());
  // Any other kind closes with its main button.
  PopUpController::Reset();
  PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
  w.Settle();
  w.world.Tap(*a.btn_Retry);
  w.Settle();
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  // Closing has to set the game running again, since an open alert holds the time scale at 0.
  EXPECT_EQ(w.world.time.time_scale(), GamePause::kRunningTimeScale);
}

TEST(OpenURLTest, OnlyWebLinksReachTheBrowser) {
  std::vector<std::string> got;
  SetURLOpener([&](const std::string& u) {
    got.push_back(u);
    return true;
  });
  struct Case {
    const char* url;
    bool web;
  };
  for (Case c : {Case{"https://example.com/x", true}, Case{"HTTP://example.com", true},
                 Case{"", false}, Case{"https://", false}, Case{"file:///etc/passwd", false},
                 Case{"market://details?id=x", false}, Case{"https:///path", false},
                 Case{"https://a b", false}}) {
    EXPECT_EQ(IsWebURL(c.url), c.web) << c.url;
    // The opener here returns true, so a false result can only come from the address check.
    EXPECT_EQ(OpenURL(c.url), c.web) << c.url;
  }
  // The two web links are the only calls the opener received; a refused address must not reach it
  // at all.
  EXPECT_EQ(got.size(), 2u);
  SetURLOpener({});
}

// Starts with a best of 10 and a current score of 42, so leaving for the title has to raise the
// best to 42.
TEST(PausePopUp, BackToTitleSavesTheNewBestBeforeTheFade) {
  World w;
  UserData::set_Score_Best(10);
  InGame_Imp::set_CurrentScore(42);
  ASSERT_TRUE(PopUpController_Imp::Open_Pause());
  w.Settle();
  w.world.Tap(*w.popups.pause->_button_BackToTitle);
  // Checked right after the tap, with no Settle between, because the best must not depend on a
  // later fade finishing.
  EXPECT_EQ(UserData::Score_Best(), 42);
  EXPECT_EQ(w.backToTitle, 1);
  // The score is static and would otherwise carry over into later tests.
  InGame_Imp::set_CurrentScore(0);
}

TEST(SettingPopUp, OptionsShowInGreenAndDarkModeRecoloursAtOnce) {
  World w;
  // Sets the starting option explicitly, since the checks below expect On to be green and Off to
  // be black.
  UserData::set_OnSound(true);
  ASSERT_TRUE(PopUpController_Imp::Open_Setting());
  w.Settle();
  PopUp_Setting& s = *w.popups.setting;
  EXPECT_EQ(s._label_Sound_On->color(), ColorSet_Common::Color_TextStrongGreen());
  EXPECT_EQ(s._label_Sound_Off->color(), ColorSet_Common::Color_TextBlack());
  w.world.Tap(*s._button_Sound_Off);
  EXPECT_FALSE(UserData::OnSound());
  EXPECT_EQ(s._label_Sound_Off->color(), ColorSet_Common::Color_TextStrongGreen());

  // A copy of the colour, taken before the switch, so it still holds the light value afterwards.
  const engine::Color lightFloor = s._texture_Floor->color();
  w.world.Tap(*s.DarkModeOnBtn);
  EXPECT_TRUE(UserData::OnDarkMode());
  // Matching the current palette is not enough, as an unchanged palette would pass too; the next
  // check proves that the colour really moved. Neither waits for the popup to be reopened.
  EXPECT_EQ(s._texture_Floor->color(), ColorSet::Color_PopupBackGround());
  EXPECT_NE(s._texture_Floor->color(), lightFloor);
  EXPECT_EQ(s.DarkModeOnLabel->color(), ColorSet_Common::Color_TextStrongGreen());
  w.world.Tap(*s._button_Close);
  w.Settle();
  EXPECT_TRUE(UserData::ShowContactPoint_Selected());
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
}

// Follows the numbers 10 down to 0, which makes eleven. The countdown runs on game time, so this
// popup must leave the time scale at its running value; at 0 it would stay on the first number.
TEST(RevivePopUp, CountsDownElevenNumbersOfGameTimeThenClosesWithoutReviving) {
  World w;
  ASSERT_TRUE(PopUpController_Imp::Open_Revive());
  PopUp_Revive& r = *w.popups.revive;
  EXPECT_EQ(w.world.time.time_scale(), GamePause::kRunningTimeScale);  // not paused
  // 1.25 s of game time at 1.25 is one second: 60 frames per number.
  w.world.Frames(2);
  EXPECT_EQ(r._countDownLabel->text(), "10");
  w.world.Frames(60);
  EXPECT_EQ(r._countDownLabel->text(), "9");
  // Nine more numbers at 60 frames each, from 9 down to 0. The two frames run at the start keep
  // each check just past a change of number instead of on it.
  w.world.Frames(60 * 9);
  EXPECT_EQ(r._countDownLabel->text(), "0");
  EXPECT_TRUE(PopUpController::IsPopUpOpened());
  // Zero is shown for its full 60 frames as well; 62 takes the count just past its end and 30 more
  // let the closing animation finish.
  w.world.Frames(62 + 30);
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  // A new opening starts again at 10.
  ASSERT_TRUE(PopUpController_Imp::Open_Revive());
  w.world.Frames(2);
  EXPECT_EQ(r._countDownLabel->text(), "10");
}

// Whichever button is pressed, the caller's continuation must run once the popup has closed, or
// the flow that asked would stop there. Later leaves IsRated false and moves the next request on;
// No on the Facebook request sets IsFacebookVisited.
TEST(RequestPopUps, YesLaterNoAndTheContinuation) {
  World w;
  int continued = 0;
  UserData::set_IsRated(false);
  PopUpController::Open_RequestRating([&] { ++continued; });
  w.Settle();
  // Read before the tap, so the popup's own reading of the clock is no earlier and the new expiry
  // is at least this time plus 24 hours.
  const auto before = platform::now();
  w.world.Tap(*w.popups.rating->_button_Later);
  w.Settle();
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(UserData::IsRated());
  EXPECT_GE(UserData::ExpiredTime_RequestRate(), before + std::chrono::hours(24));
  PopUpController::Open_RequestFacebook([&] { ++continued; });
  w.Settle();
  w.world.Tap(*w.popups.facebook->_button_No);
  w.Settle();
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(UserData::IsFacebookVisited());
}

// Taps through the pages and expects the fifth tap to close the tutorial and mark it as cleared.
TEST(Tutorial, PagesCountOneToFiveAndTheFifthTapCloses) {
  World w;
  UserData::set_IsTutorialCleared(false);
  ASSERT_TRUE(PopUpController_Imp::Open_HowToPlay());
  w.Settle();
  HowToPlay& h = *w.popups.howToPlay;
  // The tutorial dims the screen fully, unlike the default dim, which is partly transparent.
  EXPECT_FLOAT_EQ(w.world.gui->_popUp->_alphaScreen->alpha(), 1);
  for (int page = 1; page <= 5; ++page) {
    EXPECT_EQ(h._label_PhaseNumber->text(), std::to_string(page) + " / 5");
    // Pages are counted from 1 and the picture list from 0, so page 5 is entry 4.
    EXPECT_TRUE(h._phase_Image_List[static_cast<std::size_t>(page - 1)]->active_self());
    w.world.Tap(*h._button_ScreenTouch);
  }
  w.Settle();
  EXPECT_FALSE(PopUpController::IsPopUpOpened());
  EXPECT_TRUE(UserData::IsTutorialCleared());
  EXPECT_EQ(w.world.gui->_uiRoot->input().touch_click_threshold(), PhasePopUp::kClickThreshold);
}

// Reads the drawn pictures straight from the initializer without opening the popup, once for each
// palette, then checks the two position functions by themselves.
TEST(Tutorial, PicturesFollowThePaletteAndTheSwipe) {
  for (bool dark : {false, true}) {
    World w(Language::English, dark);
    UserData::set_OnDarkMode(dark);
    HowToPlay_Initializer& in = w.popups.howToPlay->initializer();
    EXPECT_EQ(in._phase_4_brick_List[0][0]._texture_Model->color(), ColorSet::Color_Brick_Min());
    // The bricks' colours run from the minimum in row 0 to the maximum in row 7, whose first brick
    // carries the number 8.
    EXPECT_EQ(in._phase_4_brick_List[7][0]._texture_Model->color(), ColorSet::Color_Brick_Max());
    EXPECT_EQ(in._phase_4_brick_List[7][0]._label_Number->text(), "8");
    EXPECT_EQ(in._phase_1_brick_2_List[0]._texture_Model->color(), ColorSet::Color_Brick_Max());
  }
  // With 2 as the second argument, 0 gives the start of the swipe and 1 already gives its end.
  ASSERT_EQ(HowToPlay_Initializer::FingerPosition(0, 2), (engine::Vec3{128, -392.75f, 0}));
  EXPECT_EQ(HowToPlay_Initializer::FingerPosition(1, 2), HowToPlay_Initializer::kSwipeEnd);
  // Debris: pushed away from 68 below, the vertical pull doubled.
  engine::Vec3 p = HowToPlay_Initializer::ExplodedPosition({0, 0, 0});
  // The point lies 68 above the centre of the push. Doubled, that is 136, and 0.2 of it moves the
  // point up by 27.2.
  EXPECT_NEAR(p.y, 0.2f * 136, 1e-3f);
  // A point exactly at the centre has no offset to scale, so it stays where it is.
  EXPECT_EQ(HowToPlay_Initializer::ExplodedPosition({0, -68, 0}), (engine::Vec3{0, -68, 0}));
}

// Every popup on its own, English and Korean, light; the Korean ones dark too.
TEST(PopUpLook, EveryPopupInBothLanguages) {
  // Without the variable this is null: the popups are still opened and checked, and just the
  // pictures are skipped.
  const char* dir = std::getenv("ZINTARA_POPUP_SHOTS");
  for (Language lang : {Language::English, Language::Korean})
    for (bool dark : {false, true}) {
      // The open function is stored, not called, while the table is built, because it acts on the
      // manager that the World created later in the loop sets up.
      struct Shot {
        const char* name;
        std::function<void()> open;
      };
      const Shot shots[] = {
          {"pause", [] { PopUpController_Imp::Open_Pause(); }},
          {"quit", [] { PopUpController::Open_Quit(); }},
          {"setting", [] { PopUpController_Imp::Open_Setting(); }},
          {"revive", [] { PopUpController_Imp::Open_Revive(); }},
          {"rating", [] { PopUpController::Open_RequestRating([] {}); }},
          {"facebook", [] { PopUpController::Open_RequestFacebook([] {}); }},
          {"market_update", [] { PopUpController::Open_MarketUpdate(); }},
          {"consent", [] { PopUpController::Open_Consent(); }},
          {"tracking", [] { PopUpController_Imp::Open_IosIDFA(); }},
          {"tutorial", [] { PopUpController_Imp::Open_HowToPlay(); }},
          {"login", [] { PopUpController_Imp::Open_Login(); }},
          // No backend client here: the read fails and the alert card shows.
          {"backup", [] { PopUpController_Imp::Open_Backup(); }},
          // No remote list here: the load-failure text shows.
          {"more_games", [] { PopUpController_Imp::Open_MoreGames(); }},
          {"notice",
           [] {
             PopUpController_Imp::Open_SmartShopNotice("Spring sale",
                                                       "Half price on every item\nuntil Sunday");
           }},
          {"alert_network",
           [] { PopUpController::AddAlert(AlertPopUpType::Network_NotReachable, true); }},
          {"alert_force_update",
           [] { PopUpController::AddAlert(AlertPopUpType::Force_Update, true); }},
          {"alert_fcm", [] { PopUpController::AddAlert(AlertPopUpType::FCM_Reward_Item, true); }},
          // The longest title and comment of the catalogue.
          {"alert_expired",
           [] { PopUpController::AddAlert(AlertPopUpType::Expired_Ranking, true); }},
      };
      for (const Shot& s : shots) {
        // A fresh world for each picture. The manager drops a request made while another popup is
        // open, so a shared world would keep showing the first one.
        World w(lang, dark);
        w.world.gui->Enter_InGame();
        s.open();
        // Long enough for the opening animation, yet short of the 60 frames after which the revive
        // countdown would leave its first number.
        w.world.Frames(40);
        ASSERT_TRUE(PopUpController::IsPopUpOpened()) << s.name;
        PopUp* open = PopUpController::GetCurrentPopup();
        // Full scale shows that the opening animation has ended, so the picture does not catch a
        // popup that is still growing.
        EXPECT_EQ(open->node().local_scale(), engine::Vec3::one()) << s.name;
        if (!dir) continue;
        std::filesystem::create_directories(dir);
        // The same size as the test world, so the picture covers the whole layout.
        engine::HeadlessBackend backend{engine::HeadlessConfig{1080, 1920, {}, {}}};
        // For example, the pause popup in Korean and dark becomes pause_ko_dark.png in the chosen
        // folder.
        std::string file = std::string(dir) + "/" + s.name +
                           (lang == Language::Korean ? "_ko" : "_en") +
                           (dark ? "_dark" : "_light") + ".png";
        ASSERT_TRUE(backend.capture({&w.world.root.camera()}, file));
      }
    }
}

}  // namespace
}  // namespace zintara

// The sign-in popup over a fake account service: the check marks and
// buttons for each set of linked providers, sign-in replacing the account,
// log-out, and the refusals before anything changes.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../gui/gui_fixture.h"
#include "data/firebase_log_controller.h"
#include "ui/popups/pop_up_login.h"
#include "ui/popups/standard_pop_ups.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {
namespace {

// A title as written: the card may break a long one onto two lines.
std::string OneLine(std::string text) {
  // The text keeps its length, one space for each break, so it can be compared with the
  // catalogue's title directly.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

using Alert = PopUp_Login::AlertType;
using Platform = SignInService::Platform;

constexpr const char* kGoogle = "google.com";
constexpr const char* kApple = "apple.com";

// An account service whose sign-ins wait for the test to answer them.
struct FakeAccounts {
  bool login = false;
  // With 0 the popup gets past its readiness check; the refusal test sets another value to be
  // stopped there.
  int status = 0;
  // Several ids stand one after the other with no separator, as in "google.comapple.com", and
  // either order must be understood.
  std::string providers;
  Platform platform = Platform::Android;
  int signOuts = 0;
  std::vector<std::string> requested;  // provider ids asked for
  // Holds one callback: a second sign-in before the answer would replace the first.
  SignInService::Callback pending;

  // The functions capture this object and read its fields at each call. A test can therefore
  // change a field after the popup is installed, but the object must stay in place for as long as
  // the popup may call it.
  SignInService Service() {
    SignInService s;
    s.isLogin = [this] { return login; };
    s.dependencyStatus = [this] { return status; };
    s.GetProviderId = [this] { return login ? providers : std::string(); };
    // Clears the state at once, so the popup can show the sign-out without waiting for any answer.
    s.AuthSignOut = [this] {
      ++signOuts;
      login = false;
      providers.clear();
    };
    // Both providers share this function. The id it records is the one the popup passed, which
    // shows which provider was really asked for.
    auto signIn = [this](const std::string& id, SignInService::Callback done) {
      requested.push_back(id);
      pending = std::move(done);
    };
    s.SignInWithGoogle = signIn;
    s.SignInWithApple = signIn;
    s.platform = [this] { return platform; };
    return s;
  }
  // The service's answer: on success the user is signed in with `id`.
  void Answer(bool ok, const std::string& id) {
    // The state changes before the callback runs, so a popup that reads the service from inside
    // the callback finds the new account.
    if (ok) {
      login = true;
      providers = id;
    }
    // Moved out before the call, so a sign-in started from inside the callback could store its own
    // without destroying the one that is running.
    auto done = std::move(pending);
    done(ok, ok ? "" : "cancelled", ok ? "uid-42" : "");
  }
};

// Installs the popup over the fake service and a network flag, both read live. Tests set the
// account state, open the popup, tap, and then call Answer() themselves when a sign-in was asked
// for.
struct LoginWorld {
  LoginWorld() {
    world.Make(GUIHooks{}, [this](PopUpController_Imp& m) {
      PopUpHooks h;
      h.IsReachable = [this] { return reachable; };
      h.SignIn = accounts.Service();
      popup = InstallStandardPopUps(m, h).login;
    });
    world.root.apply_anchors();
  }
  void Open() {
    ASSERT_TRUE(PopUpController_Imp::Open_Login());
    world.Frames(30);
  }
  bool Shown(const ui::UISprite* s) const { return s->node().active_self(); }
  bool AlertShown() const {
    return popup->_alert.panel->active_self() && !popup->_panel_Main->active_self();
  }

  // Declared before the world, so the popup and the callbacks it was given are destroyed before
  // the accounts they refer to.
  FakeAccounts accounts;
  bool reachable = true;
  testing::GuiWorld world;
  PopUp_Login* popup = nullptr;
};

// An account that is signed in but whose provider list is empty looks like a signed-out one: no
// check marks, no log-out, and both provider buttons on.
TEST(LoginPopUp, ShowsTheLinkedProvidersAndLogOutOnlyWhenTheyCanBeRead) {
  struct Case {
    const char* name;
    bool login;
    std::string providers;
    bool google, apple, logout;
  };
  const std::string g = kGoogle, a = kApple;
  for (const Case& c :
       {Case{"signed out", false, "", false, false, false},
        Case{"Google", true, g, true, false, true}, Case{"Apple", true, a, false, true, true},
        Case{"Google then Apple", true, g + a, true, true, true},
        Case{"Apple then Google", true, a + g, true, true, true},
        Case{"list unreadable", true, "", false, false, false}}) {
    SCOPED_TRACE(c.name);
    LoginWorld w;
    // The account has to be set before opening, as that is when the popup reads it.
    w.accounts.login = c.login;
    w.accounts.providers = c.providers;
    w.Open();
    PopUp_Login& p = *w.popup;
    EXPECT_EQ(w.Shown(p._texture_Check_Google), c.google);
    EXPECT_EQ(w.Shown(p._texture_Check_Apple), c.apple);
    // A linked provider's button is off, even after the opening switched buttons on.
    EXPECT_EQ(p._button_Google->is_enabled(), !c.google);
    EXPECT_EQ(p._button_Apple->is_enabled(), !c.apple);
    EXPECT_EQ(p._button_LogOut->node().active_self(), c.logout);
    EXPECT_TRUE(p._button_Close->is_enabled());
  }
}

// The old account is given up before the new one is known to work. A failed Google sign-in
// therefore leaves the player without the Apple account too, and nothing restores it.
TEST(LoginPopUp, ANewSignInSignsOutFirstAndAFailureLeavesThePlayerSignedOut) {
  LoginWorld w;
  w.accounts.login = true;
  w.accounts.providers = kApple;
  w.Open();
  PopUp_Login& p = *w.popup;
  w.world.Tap(*p._button_Google);
  // Checked before any answer is given: the sign-out does not wait for the new sign-in.
  EXPECT_EQ(w.accounts.signOuts, 1);
  EXPECT_EQ(w.accounts.requested, std::vector<std::string>{kGoogle});
  EXPECT_FALSE(w.Shown(p._texture_Check_Apple));  // the state shows the sign-out at once
  w.accounts.Answer(false, "");
  w.world.Frames(30);
  EXPECT_FALSE(w.accounts.login);
  EXPECT_EQ(p.alertType(), Alert::Failed);
  EXPECT_TRUE(w.AlertShown());
  EXPECT_EQ(OneLine(p._alert.title->text()), TextSet::Login_Failed_Title());
  EXPECT_FALSE(p._button_LogOut->node().active_self());

  // Back on the main panel, a successful sign-in checks its provider.
  w.world.Tap(*p._alert.ok);
  w.world.Frames(30);
  // The next tap can reach its button only if the main panel is back, so the test stops here
  // otherwise.
  ASSERT_TRUE(p._panel_Main->active_self());
  w.world.Tap(*p._button_Apple);
  w.accounts.Answer(true, kApple);
  w.world.Frames(30);
  EXPECT_EQ(p.alertType(), Alert::Success);
  EXPECT_EQ(p._alert.comment->text(), TextSet::Login_Success_Comment());
  EXPECT_TRUE(w.Shown(p._texture_Check_Apple));
  EXPECT_FALSE(p._button_Apple->is_enabled());
  EXPECT_TRUE(p._button_LogOut->node().active_self());
}

// The second half calls the handler directly, because the log-out button is hidden by then and a
// tap could not reach it.
TEST(LoginPopUp, LogOutSignsOutOrSaysThePlayerAlreadyIs) {
  LoginWorld w;
  w.accounts.login = true;
  w.accounts.providers = kGoogle;
  w.Open();
  PopUp_Login& p = *w.popup;
  w.world.Tap(*p._button_LogOut);
  w.world.Frames(30);
  EXPECT_EQ(w.accounts.signOuts, 1);
  EXPECT_EQ(p.alertType(), Alert::LogoutSuccess);
  EXPECT_EQ(OneLine(p._alert.title->text()), TextSet::LogOutSuccess_Title());
  EXPECT_FALSE(p._button_LogOut->node().active_self());
  EXPECT_TRUE(p._button_Google->is_enabled());
  // Signed out in the meantime (another screen): the handler tells so.
  p._button_LogOut->click();
  EXPECT_EQ(p.alertType(), Alert::StateIsSignOut);
  // Still one: the handler looks at the state first and does not sign out a second time.
  EXPECT_EQ(w.accounts.signOuts, 1);
}

// The network is checked first, then the service, then the platform. The first two rows have an
// unsupported platform as well, so their alerts show that the earlier check wins.
TEST(LoginPopUp, RefusalsComeBeforeAnyChangeInTheirOrder) {
  struct Case {
    const char* name;
    bool reachable;
    int status;
    Platform platform;
    Alert alert;
  };
  for (const Case& c :
       {Case{"no network", false, 0, Platform::Other, Alert::NotConnectionNetwork},
        Case{"service not ready", true, FirebaseLogController::kStatusUnchecked, Platform::Other,
             Alert::FirebaseAuthFailed},
        Case{"other platform", true, 0, Platform::Other, Alert::NotSupported},
        Case{"iOS without the device request", true, 0, Platform::IOS, Alert::NotSupported}}) {
    for (bool google : {true, false}) {
      // The first three rows run for both buttons and the last for Apple alone, seven runs in all.
      if (google && c.platform == Platform::IOS) continue;  // Google on iOS signs in
      SCOPED_TRACE(std::string(c.name) + (google ? " / Google" : " / Apple"));
      LoginWorld w;
      w.reachable = c.reachable;
      w.accounts.status = c.status;
      w.accounts.platform = c.platform;
      w.accounts.login = true;
      // The account is linked to the other provider, since the button of a linked one is off and
      // the tap would do nothing.
      w.accounts.providers = google ? kApple : kGoogle;
      w.Open();
      w.world.Tap(google ? *w.popup->_button_Google : *w.popup->_button_Apple);
      w.world.Frames(30);
      EXPECT_EQ(w.popup->alertType(), c.alert);
      EXPECT_TRUE(w.AlertShown());
      EXPECT_TRUE(w.accounts.login);  // still signed in
      EXPECT_EQ(w.accounts.signOuts, 0);
      EXPECT_TRUE(w.accounts.requested.empty());
    }
  }
}

// The callback is taken out of the fake service and outlives the whole world, so calling it shows
// that the popup's handler copes with its popup being gone.
TEST(LoginPopUp, AnAnswerAfterTheGameLeftIsIgnored) {
  SignInService::Callback late;
  {
    LoginWorld w;
    w.Open();
    w.world.Tap(*w.popup->_button_Google);
    late = std::move(w.accounts.pending);
  }
  // An empty callback would mean the tap never reached the sign-in, and the call below would test
  // nothing.
  ASSERT_TRUE(late);
  late(true, "", "uid-1");  // must not touch the destroyed popup
}

}  // namespace
}  // namespace zintara

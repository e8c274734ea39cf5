// The phone life cycle on the whole application in a real SDL window: the
// system's events arrive as SDL sends them (SDL_PushEvent runs the same
// watch a phone's background call does) and leave a paused, saved game.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/font_holder.h"
#include "data/record_codec.h"
#include "data/save_data.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_window_backend.h"
#include "game/core/in_game_imp.h"
#include "support/temp_dir.h"
#include "ui/app/main_scene.h"
#include "ui/gui/director_title.h"
#include "ui/popups/pop_up_controller_imp.h"
#include "window/app/in_a_window.h"

namespace zintara {
namespace {

using State = GUIController::State;
using testing::HasDisplay;
using testing::InAWindow;
using testing::MainScene;
using testing::TempDir;

// An unopened file gives an empty vector, as the iterators meet at once; callers judge the result
// by the decoded fields.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed assertion here ends only this helper, so the calling test goes on with the failure
// recorded. SDL_PushEvent returns 0 for an event that a filter dropped, and that passes too.
void Send(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

// In play, with the turn waiting for a shot.
void IntoPlay(MainScene& s) {
  // The title has to settle before the tap, and turnsReady is waited for because the INGAME state
  // alone does not mean a shot can be taken.
  ASSERT_TRUE(s.Settle());
  s.Tap(*s.gui()._title->_button_Play);
  ASSERT_EQ(s.state(), State::INGAME);
  ASSERT_TRUE(s.RunUntil([&] { return s.turnsReady > 0; }));
}

TEST(LifeCycleWindow, LeavingTheScreenPausesAndSavesAndComingBackResumesNothing) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  struct Case {
    const char* name;
    Uint32 event;
  };
  const Case cases[] = {{"will enter background", SDL_APP_WILLENTERBACKGROUND},
                        {"did enter background", SDL_APP_DIDENTERBACKGROUND},
                        {"terminating", SDL_APP_TERMINATING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each event gets its own folder and its own scene, so neither the save files nor the open
    // pause of one case can make the next one pass.
    TempDir dir;
    MainScene s(dir.path(), InAWindow());
    IntoPlay(s);
    s.Frames(30);
    // Taken before the event, to compare with the saved turn now and with the live turn after
    // coming back.
    const int turn = InGame_Imp::CurrentTurn();
    // What is on disk must come from the event, not from earlier writes.
    const auto game_file = dir.path() / SaveData_GameStatus::kFileName;
    const auto ac_file = dir.path() / SaveData_AC::kFileName;
    std::filesystem::remove(game_file);
    std::filesystem::remove(ac_file);

    Send(c.event);  // handled inside the call, before any frame
    ASSERT_TRUE(std::filesystem::exists(game_file));
    const auto saved = decode_record<SaveData_GameStatus>(FileBytes(game_file));
    // The status is dereferenced on the next line, so its absence has to end the test here.
    ASSERT_TRUE(saved._status);
    EXPECT_EQ(saved._status->_currentTurn, turn);
    const auto ac = decode_record<SaveData_AC>(FileBytes(ac_file));
    EXPECT_GT(ac._elapsedTime, 0.0f);
    // No frame has run since the event, so the time in memory can be compared directly with the
    // time on disk.
    EXPECT_FLOAT_EQ(ac._elapsedTime, UserData::AC_ElapsedTime());

    PopUp* pause = s.gui()._popUp->_pause;
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(PopUpController::GetCurrentPopup(), pause);
    // A time scale of 0 is what stops the game; the pop-up on its own would not prove that.
    EXPECT_FLOAT_EQ(s.engine().time().time_scale(), 0.0f);

    Send(SDL_APP_WILLENTERFOREGROUND);
    Send(SDL_APP_DIDENTERFOREGROUND);
    // Sixty frames give a wrong resume time to show itself in the pop-up, the time scale or the
    // turn.
    s.Frames(60);
    EXPECT_EQ(PopUpController::GetCurrentPopup(), pause);
    EXPECT_FLOAT_EQ(s.engine().time().time_scale(), 0.0f);
    EXPECT_EQ(InGame_Imp::CurrentTurn(), turn);
  }
}

TEST(LifeCycleWindow, APopUpAlreadyOpenStaysAndTheTitleOpensNoPause) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  {
    // The braces end this scene and its window before the title's scene is built.
    TempDir dir;
    MainScene s(dir.path(), InAWindow());
    IntoPlay(s);
    ASSERT_TRUE(PopUpController_Imp::Open_Setting());
    // Kept by address: after the events the current pop-up must be this same object, not a pause
    // put in its place.
    PopUp* setting = PopUpController::GetCurrentPopup();
    ASSERT_NE(setting, nullptr);
    Send(SDL_APP_WILLENTERBACKGROUND);
    Send(SDL_APP_DIDENTERBACKGROUND);
    s.Frames(30);
    EXPECT_EQ(PopUpController::GetCurrentPopup(), setting);
    EXPECT_FLOAT_EQ(s.engine().time().time_scale(), 0.0f);
  }
  {
    TempDir dir;
    MainScene s(dir.path(), InAWindow());
    ASSERT_TRUE(s.Settle());
    Send(SDL_APP_WILLENTERBACKGROUND);
    s.Frames(30);
    EXPECT_EQ(s.state(), State::TITLE);
    EXPECT_FALSE(PopUpController::IsPopUpOpened());
    // The elapsed time is written from the title as well, although no game is running and no pause
    // opens.
    EXPECT_GT(
        decode_record<SaveData_AC>(FileBytes(dir.path() / SaveData_AC::kFileName))._elapsedTime,
        0.0f);
  }
}

TEST(LifeCycleWindow, LowMemoryDropsTheGlyphsAndTheNextFrameDrawsThemAgain) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; scripts/test.sh runs this under xvfb-run";
  TempDir dir;
  MainScene s(dir.path(), InAWindow());
  ASSERT_TRUE(s.Settle());
  const engine::FontPtr font = FontHolder::GetFont();
  ASSERT_NE(font, nullptr);
  // Without glyphs in the cache beforehand, the zero after the event would prove nothing.
  ASSERT_GT(font->cached_lines(), 0u);
  // A cast to a reference throws std::bad_cast if the scene was built on another backend, so the
  // test cannot go on with a null window.
  const auto& window = dynamic_cast<engine::SdlWindowBackend&>(s.engine().backend());
  const int textures = window.canvas().last_stats().cached_textures;
  ASSERT_GT(textures, 0);

  Send(SDL_APP_LOWMEMORY);
  // Checked before a frame runs: the glyphs go inside the push itself, and the frame below fills
  // the cache again.
  EXPECT_EQ(font->cached_lines(), 0u);
  s.Frames(1);
  EXPECT_GT(font->cached_lines(), 0u);
  // Equal counts mean that the frame uploaded every texture it now holds and none survived the
  // warning. The line after rules out the empty case, 0 equal to 0.
  EXPECT_EQ(window.canvas().last_stats().uploads, window.canvas().last_stats().cached_textures);
  EXPECT_GT(window.canvas().last_stats().uploads, 0);
}

}  // namespace
}  // namespace zintara

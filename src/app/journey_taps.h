#pragma once
// A bot's taps over whole games, as a person would make them: the tutorial's
// pages, Play or the skip button on the title page, Home, Restart or the skip
// restart on the game-over screen, and one of the buttons of every popup or
// alert that opens (the close cross included). Every choice is drawn from the
// run's seed. With `useBack`, every other popup is answered with the back key
// first (a popup the key does not close gets a tap after it).

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "game/core/bot_run.h"

namespace zintara::ui {
class UIRoot;
class UIButton;
}  // namespace zintara::ui

namespace zintara {

class Main;
class PopUp;

class JourneyTaps {
 public:
  // Told for each popup answered: its class name and the button ("back").
  using Answered = std::function<void(const std::string& popup, const std::string& answer)>;

  JourneyTaps(const Main& main, const ui::UIRoot& guiRoot, std::uint64_t seed, bool useBack,
              Answered answered);

  // The next step; none while a fade or a popup's motion runs, in play, or
  // with nothing to tap.
  std::optional<BotMenuAction> Next();
  // A popup is open or the screen is not play.
  bool MenuOpen() const;

 private:
  std::optional<BotMenuAction> AnswerPopUp(PopUp& popup);
  std::optional<BotMenuAction> TapOneOf(std::initializer_list<const ui::UIButton*> buttons);
  BotMenuAction TapAt(const ui::UIButton& button) const;

  const Main& main_;
  const ui::UIRoot& root_;
  std::mt19937_64 random_;
  bool useBack_;
  Answered answered_;
  PopUp* seen_ = nullptr;  // the popup open at the last step
  int popUpsSeen_ = 0;
  bool backTried_ = false;
};

}  // namespace zintara

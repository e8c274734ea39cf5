#pragma once
// The popup manager: opens one popup at a time with a 0.3 s pop from an
// eighth of its size (real time, so it runs while the game is paused),
// closes it the same way back, dims the screen behind it, pauses the game
// for pausing popups and resumes it after every reset of the layer, and
// shows queued alerts one after another when no popup is open.
//
// Nearly everything is static so any part of the game can open popups and
// queue alerts without a reference:
//
//   PopUpController::AddAlert(AlertPopUpType::Not_Connection_Network, true);
//   if (!PopUpController::IsPopUpOpened()) ...
//
// Popups are wired in the scene; one that is absent is skipped when opening,
// initialising and hiding (the request to open it does nothing).

#include <deque>
#include <functional>
#include <optional>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/task_slot.h"
#include "ui/popups/alert_pop_up_type.h"

namespace zintara::engine {
class Time;
class TaskList;
}  // namespace zintara::engine

namespace zintara::ui {
class UISprite;
}

namespace zintara {

class PopUp;

// What the manager needs of the application around it.
struct PopUpServices {
  // Real frame time of the animations; must outlive the manager.
  const engine::Time* time = nullptr;
  // Advanced once per frame by the engine: the alert queue and the resume task.
  engine::TaskList* frame_tasks = nullptr;
  // The application controller's Pause and UnPause.
  std::function<void()> Pause;
  std::function<void()> UnPause;
  // Pauses (true) or resumes touch input alone.
  std::function<void(bool)> TouchPause;
  // Whether the web-view controller exists yet (none given: it does).
  std::function<bool()> WebViewReady;
  // Whether the notice web view is showing (none given: never).
  std::function<bool()> NoticeWebViewOpen;
};

struct AlertInfo {
  AlertInfo(AlertPopUpType type, bool isPause) : Type(type), IsPause(isPause) {}
  AlertPopUpType Type;
  bool IsPause;
};

class PopUpController : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr float _directScaleMinRatio = 0.125f;
  static constexpr float _directDuration = 0.3f;
  static constexpr float kDefaultEndAlpha = 0.7f;

  PopUpController();
  ~PopUpController() override;

  static PopUpController* _instance;

  // Set-up: keeps `closeCallback` (run after a popup closes, the GUI
  // refresh), initialises the popups, resets, starts the alert queue.
  void Initialize(Action closeCallback, PopUpServices services);

  static bool IsPopUpOpened();
  static PopUp* GetCurrentPopup();
  static void AddAlert(AlertPopUpType type, bool isPause);
  static const std::deque<AlertInfo>& AlertStackList();

  static void Open_Quit();
  static void Open_RequestRating(Action closeCallback);
  static void Open_RequestFacebook(Action closeCallback);
  static void Open_MarketUpdate();
  static void Open_Consent();
  static void CloseCurrentPopUp();
  // Closes everything at once and resumes the game (after a frame task pass).
  static void Reset();
  // Shows the web-view dim at the dim alpha, or hides it.
  static void ActiveAlphaScreen(bool isActive);
  // Shows or hides the whole popup layer.
  static void SetLayerActive(bool isActive);

  // Advances the running animation once. Every frame, from the GUI root.
  void MoveNext();

  static float endAlpha();
  // The tutorial's fully opaque dim; set back to 0.7 after every close.
  static void set_endAlpha(float alpha);
  static bool IsAnimating();

  // Wired in the scene (any popup may be absent).
  ui::UISprite* _alphaScreen = nullptr;
  ui::UISprite* _webViewDim = nullptr;
  PopUp* _quit = nullptr;
  PopUp* _requestRating = nullptr;
  PopUp* _requestFacebook = nullptr;
  PopUp* _marketUpdate = nullptr;
  PopUp* _Consent = nullptr;

  // A full-screen dim (with a touch blocker) under `layer`, behind its popups.
  static ui::UISprite& BuildDim(engine::Node& layer, const char* name, float z);

 protected:
  virtual void Initialize_PopUps() {}
  virtual void Reset_Instance() {}
  // Before a close starts (the settings popup marks its contact point seen).
  virtual void OnCloseRequested(PopUp* /*popup*/) {}
  // Opens an alert taken from the queue; without an alert popup it is dropped.
  virtual void Open_QueuedAlert(const AlertInfo& info);

  // Pausing if asked; false when a popup is open or `popup` is absent.
  static bool OpenPopUp(PopUp* popup, bool isPause);
  static bool OpenPopUp_Immediately(PopUp* popup);
  // Alerts: opens even over an animation, replacing it.
  static bool OpenAlertPopup(PopUp* popup, bool isPause);
  static void Hide(PopUp* popup);
  static void InitializePopUp(PopUp* popup, Action closeAction);
  void Pause();
  const PopUpServices& services() const { return services_; }

 private:
  struct Direction {
    PopUp* popup = nullptr;
    bool opening = true;
    float duration = 0;
    float elapsed = 0;
    bool started = false;
    engine::Vec3 position_from, position_to;
    engine::Vec3 scale_from, scale_to;
    float alpha_from = 0, alpha_to = 0;
  };

  static bool CanOpen(PopUp* popup);
  void Direct_Open(PopUp* popup, float duration);
  void Direct_Close(PopUp* popup, float duration);
  void Apply(const Direction& d, float r);
  void FinishOpen(const Direction& d);
  void FinishClose(const Direction& d);
  void StartResume();
  engine::Task Thread_AlertQueue();
  engine::Task Thread_Resume();
  engine::Vec3 PivotLocal(const PopUp& popup, const engine::Node* pivot) const;

  PopUpServices services_;
  Action _callback_Close;
  Action _callback_PromoPopUpClose;
  PopUp* _currentPopUp = nullptr;
  std::optional<Direction> _thread_Director;
  float _endAlpha = kDefaultEndAlpha;
  bool pausedByOpen_ = false;  // the open popup paused the game
  std::deque<AlertInfo> alerts_;
  engine::TaskSlot alert_queue_;
  engine::TaskSlot _coWait;
};

}  // namespace zintara

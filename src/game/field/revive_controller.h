#pragma once
// The one revive of a game. When a brick reaches the bottom line the
// waiting state asks the controller; with the remote flag on and a revive
// left ("ReviveCount") and a brick in row 0, it opens the revive popup (the
// game keeps running) and waits for it to close. Accepted (`IsActive` set
// by the popup), it bursts every brick of rows 0 to 4, one per frame, the
// lowest row first, and tells the caller true; otherwise false.
//
// The popup lives in the GUI above this layer, so the application gives the
// two calls the task needs:
//
//   auto& revive = scene.add_component<ReviveController>(engine.frame_tasks(), generator,
//       ReviveController::PopUps{[] { return PopUpController_Imp::Open_Revive(); },
//                                [] { return PopUpController::IsPopUpOpened(); }});
//   core.set_reviveOffer([&revive](InGame_Imp::ReviveDecision decision) {
//     if (!RemoteConfigData::IsReviveFeature()) return false;
//     revive.CheckRevive(std::move(decision));
//     return true;
//   });

#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/task.h"

namespace zintara {

class Brick;
class BrickGenerator;

class ReviveController : public engine::Component {
 public:
  using Callback = std::function<void(bool isRevive)>;
  struct PopUps {
    std::function<bool()> Open_Revive;
    std::function<bool()> IsPopUpOpened;
  };

  // `frameTasks` is advanced once per frame by the engine; it and
  // `generator` must outlive the controller.
  ReviveController(engine::TaskList& frameTasks, BrickGenerator& generator, PopUps popUps);
  ~ReviveController() override;

  // The controller made last (none before one is made or after it is gone).
  static ReviveController* Instance();

  // Starts the revive task; `callback` is told the outcome exactly once.
  void CheckRevive(Callback callback);

  bool IsActive() const { return _isActive; }
  void set_IsActive(bool value) { _isActive = value; }
  bool IsRunning() const;

  // The running task's holder, shared with the frame list's stepper.
  struct Slot;

 private:
  engine::Task RevivePlay();
  void Tell(bool isRevive);
  std::vector<Brick*> CollectBricks() const;
  bool IsLive(const Brick* brick) const;

  static ReviveController* _instance;

  BrickGenerator& generator_;
  PopUps popUps_;
  Callback _callBack;
  bool _isActive = false;
  std::shared_ptr<Slot> slot_;
};

}  // namespace zintara

#pragma once
// The game's facade over the ad-mediation service. No advertisement is ever
// shown; what is left is the start-up the service check loop waits for.
// The wrapper object (AdControllerByAppLovin) lives with the scene and holds
// the mediation service; without it Initialize leaves IsInit false, so the
// loop asks again.
//
//   AdControllerByAppLovin ads(std::make_unique<NoAdMediation>(), sdkKey);
//   AdController::Initialize();  // "Ad Initialize ----!!!"
//   AdController::IsInit();      // true

#include <memory>
#include <string>

namespace zintara::online {

// The mediation service's start-up.
class AdMediation {
 public:
  virtual ~AdMediation() = default;
  // Starts the service's initialisation without waiting for it; its
  // initialised event is of no interest to the game.
  virtual void Initialize(const std::string& sdkKey) = 0;
};

// This machine's mediation: there is no ad network, and nothing is shown.
class NoAdMediation : public AdMediation {
 public:
  void Initialize(const std::string& sdkKey) override;
  int starts() const { return starts_; }

 private:
  int starts_ = 0;
};

// The wrapper object; one at a time, the latest is `instance`.
class AdControllerByAppLovin {
 public:
  static AdControllerByAppLovin* instance;

  AdControllerByAppLovin(std::unique_ptr<AdMediation> mediation, std::string sdkKey);
  ~AdControllerByAppLovin();
  AdControllerByAppLovin(const AdControllerByAppLovin&) = delete;
  AdControllerByAppLovin& operator=(const AdControllerByAppLovin&) = delete;

  void InitializeMediation();
  AdMediation& mediation() { return *mediation_; }

 private:
  std::unique_ptr<AdMediation> mediation_;
  std::string sdkKey_;  // never logged
};

class AdController {
 public:
  AdController() = delete;

  static bool IsInit();
  static void Initialize();
  // Back to the start state (tests, a new scene).
  static void Reset();
};

}  // namespace zintara::online

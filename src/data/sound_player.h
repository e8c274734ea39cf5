#pragma once
// The game's sound effects on a set of reusable voices.
//
// One player exists at a time, reached through `SoundPlayer::_instance`; the
// static operations act on it and do nothing (logged once) before one is
// initialised, so game code can call them from anywhere. The player counts
// its ignore counters in fixed steps through a fixed-step listener that
// Initialize registers with the engine; the app has nothing to wire.
//
//   auto player = std::make_unique<SoundPlayer_Imp>();
//   player->Initialize(engine, [&] { return user_data.OnSound(); });
//   SoundPlayer_Imp::Play_Impact_Brick();
//   player->Shutdown();  // before the engine goes

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/listener_handle.h"
#include "engine/task.h"

namespace zintara::engine {
class Engine;
class AudioVoice;
class Task;
struct AudioClip;
}  // namespace zintara::engine

namespace zintara {

class SoundPlayer {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  // Reads the player's sound setting; true plays sounds.
  using SoundSetting = std::function<bool()>;
  // The UI toolkit's own sound volume, 0 or 1.
  using VolumeHook = std::function<void(float)>;

  static constexpr int kInitialVoices = 10;

  static SoundPlayer* _instance;

  SoundPlayer();
  virtual ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Makes this the player, binds the clips, creates the voices and applies
  // the sound setting (on when none is given). The engine must outlive the
  // player or its Shutdown.
  void Initialize(engine::Engine& engine, SoundSetting sound_setting = {});
  // Stops this player's voices, unhooks it from the engine and clears
  // `_instance` and the counters. Safe to call twice; the destructor calls it.
  void Shutdown();
  bool initialized() const { return engine_ != nullptr; }

  // Global audio volume 1 or 0, and the same for the UI toolkit's sounds.
  static void SetSoundOn(bool b);
  // Plays `clip` once on the first free voice (a new voice when all are
  // busy), at once or after `playDelay` seconds of the audio clock.
  static void PlaySound(const Clip& clip, float volume, float pitch, float playDelay);

  // The UI toolkit sets this; it gets the current volume at once when a
  // player is running, so the order of start-up does not matter.
  static void set_ui_sound_volume_hook(VolumeHook hook);

  const std::vector<engine::AudioVoice*>& audioSource_List() const { return _audioSource_List; }

 protected:
  // The concrete player's clips, made at the mixer's sample rate.
  virtual void BindClips(int sample_rate) = 0;
  // Once per fixed step while initialised.
  virtual void FixedMoveNext() {}
  virtual void OnShutdown() {}

  engine::Engine& engine() { return *engine_; }
  void play(const Clip& clip, float volume, float pitch, float playDelay);
  // Delayed sounds: stepped once per frame in game time while initialised,
  // and dropped with the player, so none plays after it has gone.
  engine::TaskList& delayed_tasks() { return delayed_tasks_; }

 private:
  engine::Engine* engine_ = nullptr;
  SoundSetting sound_setting_;
  std::vector<engine::AudioVoice*> _audioSource_List;
  engine::ListenerHandle fixed_listener_, frame_listener_;
  engine::TaskList delayed_tasks_;
};

class SoundPlayer_Imp : public SoundPlayer {
 public:
  static int _ignoreFrame_BrickImpact;
  static int _ignoreFrame_PickUpImpact;

  static constexpr float kBrickImpactVolume = 0.6f;
  static constexpr float kBrickPitchMin = 0.95f;
  static constexpr float kBrickPitchMax = 1.05f;
  static constexpr float kPickUpPitch = 1.25f;
  static constexpr float kPickUpEchoPitch = 1.75f;
  static constexpr float kPickUpEchoDelay = 0.1f;  // game seconds

  SoundPlayer_Imp();
  ~SoundPlayer_Imp() override;

  // Balls added at a new turn.
  static void Play_Success(float volume);
  static void Play_GameOver();
  // A brick hit: at most once every 2 fixed steps.
  static void Play_Impact_Brick();
  // A pick-up collected: two rising notes 0.1 s of game time apart.
  static void Play_Impact_PickUp();

  const Clip& sfx_Success() const { return clips().success; }
  const Clip& sfx_Impact_02() const { return clips().impact_02; }
  const Clip& sfx_Impact_03() const { return clips().impact_03; }
  const Clip& sfx_GameOver() const { return clips().game_over; }

 protected:
  void BindClips(int sample_rate) override;
  void FixedMoveNext() override;
  void OnShutdown() override;

 private:
  static SoundPlayer_Imp* current();
  engine::Task Thread_Play_Impack_PickUp_Delay();

  struct Clips {
    Clip success, impact_02, impact_03, game_over;
  };
  // The clips are synthesised on a thread of their own while the game
  // starts; the first sound that needs them waits until they are made.
  const Clips& clips() const;
  mutable std::future<Clips> synthesising_;
  mutable Clips clips_;
};

}  // namespace zintara

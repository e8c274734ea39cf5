/*
 * Plays short effects through mixer voices that are reused once they fall silent. Initialize
 * publishes the player in `_instance`, starts making the clips and hooks two engine listeners; the
 * static calls then find the player and hand a clip to play(), which picks a voice. Fixed steps
 * count down the impact counters, while frames drive the delayed echo of a pick-up. Shutdown
 * unhooks the listeners and has to run while the engine still exists.
 */
#include "data/sound_player.h"

#include <spdlog/spdlog.h>

#include <future>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/engine.h"
#include "engine/task.h"

namespace zintara {

namespace {

// Kept apart from the player: the hook may arrive before one exists and stays set when one is
// replaced.
SoundPlayer::VolumeHook& ui_volume_hook() {
  static SoundPlayer::VolumeHook hook;
  return hook;
}

// One line per run, not one per brick hit, when sounds are asked for early.
void warn_no_player(const char* what) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  spdlog::warn("===== sound: {} before the sound player was initialised; ignored", what);
}

}  // namespace

SoundPlayer* SoundPlayer::_instance = nullptr;

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
  // The concrete player has already run its own Shutdown; this one covers a
  // player that never got that far.
  if (engine_) {
    for (auto* v : _audioSource_List) v->stop();
    fixed_listener_.reset();
    frame_listener_.reset();
    engine_ = nullptr;
  }
  if (_instance == this) _instance = nullptr;
}

void SoundPlayer::Initialize(engine::Engine& engine, SoundSetting sound_setting) {
  if (engine_) {
    spdlog::warn("===== sound: the sound player is already initialised; ignored");
    return;
  }
  if (_instance && _instance != this) {
    spdlog::warn("===== sound: a second sound player replaces the first");
    _instance->Shutdown();
  }
  // Both are set before SetSoundOn below, which reaches the mixer through `_instance` and its
  // engine.
  engine_ = &engine;
  _instance = this;
  sound_setting_ = std::move(sound_setting);

  engine::AudioMixer& mixer = engine.audio().mixer();
  BindClips(mixer.sample_rate());
  _audioSource_List.clear();
  for (int i = 0; i < kInitialVoices; ++i) _audioSource_List.push_back(&mixer.create_voice());
  // The callbacks capture `this`, so both handles have to be reset before the player goes.
  fixed_listener_ = engine.add_fixed_listener([this] { FixedMoveNext(); });
  frame_listener_ =
      engine.add_frame_listener([this] { delayed_tasks_.step(engine_->time().delta()); });

  SetSoundOn(!sound_setting_ || sound_setting_());
}

void SoundPlayer::Shutdown() {
  if (!engine_) return;
  OnShutdown();
  for (auto* v : _audioSource_List) v->stop();
  fixed_listener_.reset();
  frame_listener_.reset();
  delayed_tasks_.clear();
  engine_ = nullptr;
  sound_setting_ = {};
  // The voices belong to the mixer and stay there; this list only forgets them.
  _audioSource_List.clear();
  if (_instance == this) _instance = nullptr;
}

void SoundPlayer::SetSoundOn(bool b) {
  if (!_instance) {
    warn_no_player("SetSoundOn");
    return;
  }
  float volume = b ? 1.0f : 0.0f;
  _instance->engine_->audio().mixer().set_master_volume(volume);
  if (auto& hook = ui_volume_hook()) hook(volume);
}

void SoundPlayer::set_ui_sound_volume_hook(VolumeHook hook) {
  ui_volume_hook() = std::move(hook);
  if (_instance && ui_volume_hook())
    ui_volume_hook()(_instance->engine_->audio().mixer().master_volume());
}

void SoundPlayer::PlaySound(const Clip& clip, float volume, float pitch, float playDelay) {
  if (!_instance) {
    warn_no_player("PlaySound");
    return;
  }
  _instance->play(clip, volume, pitch, playDelay);
}

void SoundPlayer::play(const Clip& clip, float volume, float pitch, float playDelay) {
  // Asked at each play, so a delayed echo is dropped too if the sound was turned off meanwhile.
  if (sound_setting_ && !sound_setting_()) return;
  if (!clip || clip->empty()) {
    spdlog::warn("===== sound: asked to play a missing or empty clip; nothing plays");
    return;
  }
  engine::AudioVoice* voice = nullptr;
  for (auto* v : _audioSource_List)
    if (!v->is_playing()) {
      voice = v;
      break;
    }
  // The list grows to the largest number of sounds that overlapped: with 10 voices busy, an
  // eleventh is made and kept for reuse.
  if (!voice) {
    voice = &engine_->audio().mixer().create_voice();
    _audioSource_List.push_back(voice);
  }
  // A reused voice may still hold the last sound's settings, so each one is set anew before it
  // starts.
  voice->set_loop(false);
  voice->set_volume(volume);
  voice->set_pitch(pitch);
  voice->set_clip(clip);
  if (playDelay != 0)
    voice->play_delayed(playDelay);
  else
    voice->play();
}

// ---- SoundPlayer_Imp ----

int SoundPlayer_Imp::_ignoreFrame_BrickImpact = 0;
int SoundPlayer_Imp::_ignoreFrame_PickUpImpact = 0;

SoundPlayer_Imp::SoundPlayer_Imp() = default;

// Has to happen here and not in the base destructor, where OnShutdown would no longer reach this
// class's override.
SoundPlayer_Imp::~SoundPlayer_Imp() {
  Shutdown();
}

SoundPlayer_Imp* SoundPlayer_Imp::current() {
  // Only this class's players answer its operations.
  return dynamic_cast<SoundPlayer_Imp*>(_instance);
}

// Only starts the work. The rate is captured by value, and the thread does not touch the player.
void SoundPlayer_Imp::BindClips(int sample_rate) {
  synthesising_ = std::async(std::launch::async, [sample_rate] {
    return Clips{std::make_shared<engine::AudioClip>(engine::synth_success(sample_rate)),
                 std::make_shared<engine::AudioClip>(engine::synth_impact_soft(sample_rate)),
                 std::make_shared<engine::AudioClip>(engine::synth_impact_bright(sample_rate)),
                 std::make_shared<engine::AudioClip>(engine::synth_game_over(sample_rate))};
  });
}

const SoundPlayer_Imp::Clips& SoundPlayer_Imp::clips() const {
  // get() leaves the future invalid, so the wait happens at most once per BindClips and later
  // calls return the stored clips.
  if (synthesising_.valid()) clips_ = synthesising_.get();
  return clips_;
}

void SoundPlayer_Imp::FixedMoveNext() {
  if (_ignoreFrame_BrickImpact > 0) --_ignoreFrame_BrickImpact;
  if (_ignoreFrame_PickUpImpact > 0) --_ignoreFrame_PickUpImpact;
}

void SoundPlayer_Imp::OnShutdown() {
  _ignoreFrame_BrickImpact = 0;
  _ignoreFrame_PickUpImpact = 0;
}

void SoundPlayer_Imp::Play_Success(float volume) {
  auto* self = current();
  if (!self) return warn_no_player("Play_Success");
  self->play(self->clips().success, volume, 1.0f, 0.0f);
}

void SoundPlayer_Imp::Play_GameOver() {
  auto* self = current();
  if (!self) return warn_no_player("Play_GameOver");
  self->play(self->clips().game_over, 1.0f, 1.0f, 0.0f);
}

void SoundPlayer_Imp::Play_Impact_Brick() {
  auto* self = current();
  if (!self) return warn_no_player("Play_Impact_Brick");
  if (_ignoreFrame_BrickImpact > 0) return;
  float pitch = self->engine().random().range(kBrickPitchMin, kBrickPitchMax);
  self->play(self->clips().impact_02, kBrickImpactVolume, pitch, 0.0f);
  // Refuses hits until two fixed steps have run: the first takes 2 to 1, still closed, the second
  // 1 to 0, and the next hit sounds.
  _ignoreFrame_BrickImpact = 2;
}

void SoundPlayer_Imp::Play_Impact_PickUp() {
  auto* self = current();
  if (!self) return warn_no_player("Play_Impact_PickUp");
  if (_ignoreFrame_PickUpImpact > 0) return;
  self->play(self->clips().impact_03, 1.0f, kPickUpPitch, 0.0f);
  // The first note plays above; the task adds the echo, and Shutdown drops it if it has not played
  // yet.
  self->delayed_tasks().add(self->Thread_Play_Impack_PickUp_Delay());
  _ignoreFrame_PickUpImpact = 1;
}

// The coroutine uses `this` after its wait; that holds because the task list belongs to the player
// and is cleared in Shutdown.
engine::Task SoundPlayer_Imp::Thread_Play_Impack_PickUp_Delay() {
  co_await engine::wait_seconds(kPickUpEchoDelay);
  play(clips().impact_03, 1.0f, kPickUpEchoPitch, 0.0f);
}

}  // namespace zintara

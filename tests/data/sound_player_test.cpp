/*
 * Runs the sound player inside a real engine with a silent audio device and checks which clips
 * start, when, and at what volume and pitch. Each frame lasts exactly 1/60 s and moves the
 * device's clock by the same amount, so start times can be turned back into step numbers. Tests
 * call start to create the player, use run to advance frames and trigger sounds from fixed steps,
 * then read the device's log through played. The player must be destroyed before the engine it was
 * initialized with.
 */
#include "data/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_synth.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/headless/silent_audio_device.h"

namespace zintara {
namespace {

using engine::PlayedSound;

// Frames of exactly 1/60 s that draw nothing and mix into a silent device.
class TestBackend : public engine::Backend {
 public:
  bool poll(engine::InputBuilder&) override { return true; }
  float frame_time() override { return 1.0f / 60.0f; }
  int screen_width() const override { return 1080; }
  int screen_height() const override { return 1920; }
  void render(const std::vector<engine::Camera*>&, std::uint64_t) override {}
  engine::AudioDevice& audio() override { return audio_; }
  // The audio clock moves only here, so a test of several seconds of sound does not wait in real
  // time.
  void end_frame(float dt) override { audio_.advance(dt); }

  engine::SilentAudioDevice audio_;
};

class SoundPlayerTest : public testing::Test {
 protected:
  SoundPlayerTest() {
    auto b = std::make_unique<TestBackend>();
    // The engine takes ownership of the backend; this plain pointer is valid only while engine_
    // lives.
    backend_ = b.get();
    engine_ = std::make_unique<engine::Engine>(std::move(b), 7);
  }
  ~SoundPlayerTest() override {
    player_.reset();  // before the engine
    // The hook is static, and tests give it lambdas that refer to their own locals, so it must not
    // be left for the next test.
    SoundPlayer::set_ui_sound_volume_hook({});
  }

  // sound_on_ is set first because Initialize already asks for the setting through the callback,
  // to choose the starting volume.
  void start(bool sound_on = true) {
    sound_on_ = sound_on;
    player_ = std::make_unique<SoundPlayer_Imp>();
    player_->Initialize(*engine_, [this] { return sound_on_; });
  }

  // Runs `steps` frames (one fixed step each at time scale 1); `on_step`
  // gets the fixed step's number from 1, after the player's own hook, where
  // the physics events of a real game arrive.
  void run(int steps, const std::function<void(int)>& on_step = {}) {
    // Counts fixed steps and not frames, and starts again at 1 for each run. With a time scale
    // below 1 there are fewer steps than frames.
    int n = 0;
    auto listener = engine_->add_fixed_listener([&] {
      if (on_step) on_step(++n);
    });
    for (int i = 0; i < steps; ++i) engine_->run_frame();
  }

  std::vector<PlayedSound> played(const std::string& clip) const {
    std::vector<PlayedSound> out;
    for (const auto& p : backend_->audio_.played())
      if (p.clip == clip) out.push_back(p);
    return out;
  }
  engine::AudioMixer& mixer() { return backend_->audio_.mixer(); }

  TestBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<SoundPlayer_Imp> player_;
  bool sound_on_ = true;
};

TEST_F(SoundPlayerTest, InitializeMakesTenVoicesAndBecomesTheInstance) {
  start();
  EXPECT_EQ(SoundPlayer::_instance, player_.get());
  EXPECT_EQ(player_->audioSource_List().size(), 10u);
  EXPECT_EQ(mixer().voice_count(), 10u);
  EXPECT_FLOAT_EQ(mixer().master_volume(), 1.0f);
  EXPECT_EQ(player_->sfx_Impact_02()->sample_rate, mixer().sample_rate());
}

// The clips are made on another thread: a sound asked for at once waits for
// its clip, which holds the same samples as one made here.
TEST_F(SoundPlayerTest, ASoundAskedForAtOncePlaysItsWholeClip) {
  start();
  SoundPlayer_Imp::Play_GameOver();
  run(1);
  ASSERT_EQ(played("GameOver").size(), 1u);
  // Made again at the same sample rate, so the comparison also requires the synthesis to give
  // identical samples each time.
  const engine::AudioClip made_here = engine::synth_game_over(mixer().sample_rate());
  ASSERT_NE(player_->sfx_GameOver(), nullptr);
  EXPECT_EQ(player_->sfx_GameOver()->samples, made_here.samples);
  const std::pair<const SoundPlayer::Clip*, engine::AudioClip> others[] = {
      {&player_->sfx_Success(), engine::synth_success(mixer().sample_rate())},
      {&player_->sfx_Impact_02(), engine::synth_impact_soft(mixer().sample_rate())},
      {&player_->sfx_Impact_03(), engine::synth_impact_bright(mixer().sample_rate())},
  };
  for (const auto& [clip, expected] : others) {
    ASSERT_NE(*clip, nullptr) << expected.name;
    EXPECT_EQ((*clip)->name, expected.name);
    EXPECT_EQ((*clip)->samples, expected.samples) << expected.name;
  }
}

TEST_F(SoundPlayerTest, WithTheSoundSettingOffNothingPlaysAndTheVolumeIsZero) {
  std::vector<float> ui_volume;
  // Installed before start, so that it also records the volume set by Initialize.
  SoundPlayer::set_ui_sound_volume_hook([&](float v) { ui_volume.push_back(v); });
  start(/*sound_on=*/false);
  EXPECT_FLOAT_EQ(mixer().master_volume(), 0.0f);
  EXPECT_EQ(ui_volume, std::vector<float>{0.0f});

  run(30, [](int step) {
    if (step == 1) {
      SoundPlayer_Imp::Play_Success(1);
      SoundPlayer_Imp::Play_GameOver();
    }
    SoundPlayer_Imp::Play_Impact_Brick();
    SoundPlayer_Imp::Play_Impact_PickUp();
  });
  // The log is empty, so the requests were dropped and not merely played at volume zero.
  EXPECT_TRUE(backend_->audio_.played().empty());
  for (auto* v : player_->audioSource_List()) EXPECT_FALSE(v->is_playing());

  SoundPlayer::SetSoundOn(true);
  EXPECT_FLOAT_EQ(mixer().master_volume(), 1.0f);
  EXPECT_EQ(ui_volume, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(SoundPlayerTest, BrickHitsSoundAtMostOnceEveryTwoFixedSteps) {
  // After a sounding hit the next step is blocked. Hits at 2, 3, 4, 5 and 6 therefore sound at 2,
  // 4 and 6, while hits at 1, 3 and 5 all sound.
  struct Case {
    std::vector<int> hit_steps;  // one hit per entry; repeats are hits in one step
    std::vector<int> sounding_steps;
  };
  const Case cases[] = {
      {{1, 2}, {1}},          {{1, 2, 3}, {1, 3}},          {{1, 1, 1}, {1}},
      {{1, 3, 5}, {1, 3, 5}}, {{2, 3, 4, 5, 6}, {2, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hits at " << testing::PrintToString(c.hit_steps));
    start();
    // The device's clock runs on from case to case, so times are measured from here.
    double t0 = backend_->audio_.time();
    run(10, [&](int step) {
      for (int h : c.hit_steps)
        if (h == step) SoundPlayer_Imp::Play_Impact_Brick();
    });
    // One fixed step a frame: a sound's start time tells its step.
    std::vector<int> sounded;
    for (const auto& p : played("Impact_02"))
      sounded.push_back(static_cast<int>(std::lround((p.time - t0) * 60)) + 1);
    EXPECT_EQ(sounded, c.sounding_steps);
    player_.reset();
    backend_->audio_.clear_played();
  }
}

TEST_F(SoundPlayerTest, BrickHitsPlayQuieterAtAPitchNearOne) {
  start();
  run(400, [](int step) {
    // Hits on odd steps only, so none falls in a blocked step: 400 steps give 200 sounds.
    if (step % 2 == 1) SoundPlayer_Imp::Play_Impact_Brick();
  });
  auto hits = played("Impact_02");
  ASSERT_EQ(hits.size(), 200u);
  std::set<float> pitches;
  for (const auto& h : hits) {
    EXPECT_FLOAT_EQ(h.volume, 0.6f);
    EXPECT_GE(h.pitch, 0.95f);
    EXPECT_LE(h.pitch, 1.05f);
    pitches.insert(h.pitch);
  }
  // Drawn, not fixed: the spread covers most of the range.
  EXPECT_GT(pitches.size(), 150u);
  // The set is sorted, so this is the highest pitch minus the lowest, out of a possible width of
  // 0.1.
  EXPECT_GT(*pitches.rbegin() - *pitches.begin(), 0.08f);
}

TEST_F(SoundPlayerTest, PickUpPlaysTwoRisingNotesATenthOfGameTimeApart) {
  for (float time_scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << time_scale);
    engine_->time().set_time_scale(time_scale);
    start();
    bool done = false;
    // 40 frames are about 0.67 s, enough for both cases: at half speed the second note comes after
    // 0.2 s, which is 12 frames. The done flag limits the run to one pickup.
    run(40, [&](int) {
      if (!done) SoundPlayer_Imp::Play_Impact_PickUp();
      done = true;
    });
    auto notes = played("Impact_03");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FLOAT_EQ(notes[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(notes[1].pitch, 1.75f);
    EXPECT_FLOAT_EQ(notes[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(notes[1].volume, 1.0f);
    // Game time: at half speed the echo comes twice as late in real time.
    EXPECT_NEAR(notes[1].time - notes[0].time, 0.1 / time_scale, 1e-6);
    player_.reset();
    backend_->audio_.clear_played();
  }
}

TEST_F(SoundPlayerTest, PickUpsInOneStepSoundOnceAndInTheNextStepAgain) {
  start();
  run(30, [](int step) {
    // Unlike brick hits, pickups are blocked only within the same step. The second call in each
    // step is dropped, yet step 2 sounds again although it follows directly.
    if (step == 1 || step == 2) {
      SoundPlayer_Imp::Play_Impact_PickUp();
      SoundPlayer_Imp::Play_Impact_PickUp();
    }
  });
  EXPECT_EQ(played("Impact_03").size(), 4u);  // two notes for each step
}

TEST_F(SoundPlayerTest, OverlappingSoundsGrowTheVoiceListAndThenReuseIt) {
  start();
  // One more than the ten voices made at the start, and all at once, so the last request has to
  // add a voice.
  for (int i = 0; i < 11; ++i) SoundPlayer_Imp::Play_GameOver();
  EXPECT_EQ(player_->audioSource_List().size(), 11u);
  // 90 frames are 1.5 s, so all eleven voices are idle again and the next eleven requests need no
  // new one.
  run(90);  // the game-over phrase is about a second long
  EXPECT_EQ(played("GameOver").size(), 11u);
  for (auto* v : player_->audioSource_List()) EXPECT_FALSE(v->is_playing());
  for (int i = 0; i < 11; ++i) SoundPlayer_Imp::Play_Success(0.5f);
  EXPECT_EQ(player_->audioSource_List().size(), 11u);
  EXPECT_EQ(mixer().voice_count(), 11u);
}

TEST_F(SoundPlayerTest, DelayedSoundKeepsItsVoiceBusyWhileItWaits) {
  start();
  // The delayed sound takes voice 0 and holds it while still silent. If a waiting voice counted as
  // free, the second call would take it over and the delayed sound would be lost.
  SoundPlayer::PlaySound(player_->sfx_Success(), 0.8f, 1.0f, 0.5f);
  SoundPlayer::PlaySound(player_->sfx_Success(), 0.8f, 1.0f, 0);
  const auto& voices = player_->audioSource_List();
  EXPECT_TRUE(voices[0]->is_playing());
  EXPECT_TRUE(voices[1]->is_playing());
  run(60);
  auto s = played("Success");
  ASSERT_EQ(s.size(), 2u);
  // The log follows the order of starting, so the sound requested second comes first here.
  EXPECT_NEAR(s[0].time, 0.0, 1e-9);
  EXPECT_NEAR(s[1].time, 0.5, 1e-4);
}

TEST_F(SoundPlayerTest, ShutdownSilencesThePendingEchoAndLeavesStaticCallsHarmless) {
  start();
  // One step plays the first note and leaves the second waiting for its tenth of a second.
  run(1, [](int) { SoundPlayer_Imp::Play_Impact_PickUp(); });
  EXPECT_EQ(SoundPlayer_Imp::_ignoreFrame_PickUpImpact, 1);
  player_->Shutdown();
  EXPECT_EQ(SoundPlayer::_instance, nullptr);
  EXPECT_EQ(SoundPlayer_Imp::_ignoreFrame_PickUpImpact, 0);
  // 20 frames are a third of a second, well past the moment when the second note was due.
  run(20, [](int) {
    SoundPlayer_Imp::Play_Impact_Brick();
    SoundPlayer::SetSoundOn(false);
  });
  EXPECT_EQ(played("Impact_03").size(), 1u) << "the echo played after shutdown";
  // SetSoundOn(false) was called without an instance, so the mixer keeps the volume it had.
  EXPECT_FLOAT_EQ(mixer().master_volume(), 1.0f);

  // A fresh start in the same engine works again.
  start();
  run(1, [](int) { SoundPlayer_Imp::Play_Impact_Brick(); });
  EXPECT_EQ(played("Impact_02").size(), 1u);
}

TEST_F(SoundPlayerTest, UiHookSetLaterGetsTheCurrentVolume) {
  start(/*sound_on=*/false);
  // -1 is no volume the player sets, so the 0 below proves that the hook was called as soon as it
  // was installed.
  float got = -1;
  SoundPlayer::set_ui_sound_volume_hook([&](float v) { got = v; });
  EXPECT_FLOAT_EQ(got, 0.0f);
}

TEST_F(SoundPlayerTest, MissingClipPlaysNothing) {
  start();
  SoundPlayer::PlaySound(nullptr, 1, 1, 0);
  // A null clip must not occupy a voice either.
  for (auto* v : player_->audioSource_List()) EXPECT_FALSE(v->is_playing());
}

}  // namespace
}  // namespace zintara

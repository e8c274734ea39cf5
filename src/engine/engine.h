#pragma once
// The main loop and the services game code reaches: scene, clocks, input,
// randomness, cameras, audio. One frame runs in this order:
//   1. poll events into the input snapshot
//   2. fixed steps: fixed listeners, then the physics step (with its events)
//   3. per-frame updates (the application's frame step)
//   4. tasks the engine advances once per frame
//   5. late updates (camera effects, web views), then trails and particles
//   6. render the cameras
//   7. end-of-frame waits and frame captures, in the order asked for

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app_event.h"
#include "engine/input.h"
#include "engine/listener_handle.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/task.h"
#include "engine/texture.h"
#include "engine/time.h"

namespace zintara::engine {

class Backend;
class Camera;
class AudioDevice;
class Renderer;

class Engine {
 public:
  using Callback = std::function<void()>;

  Engine(std::unique_ptr<Backend> backend, std::uint64_t seed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Node& scene() { return scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  const InputSnapshot& input() const { return input_; }
  // Phase 1: an extra source of raw events, fed into the builder after the
  // backend's own each frame (a bot playing through the touch path). One at
  // a time; empty removes it.
  using InputSource = std::function<void(InputBuilder&)>;
  void set_input_source(InputSource source) { input_source_ = std::move(source); }
  Random& random() { return random_; }
  std::uint64_t seed() const { return seed_; }
  Backend& backend() { return *backend_; }
  AudioDevice& audio();
  int screen_width() const;
  int screen_height() const;

  // Listeners run in registration order while their handle lives; one
  // added during its phase's pass runs from the next pass on.
  // Phase 2: called once per fixed step, before physics.
  ListenerHandle add_fixed_listener(Callback cb);
  // Phase 2: the physics step of one fixed delta, run after the listeners.
  void set_physics_step(std::function<void(float)> step) { physics_step_ = std::move(step); }
  // Phase 3.
  ListenerHandle add_frame_listener(Callback cb);
  // Phase 4: game-time and real-time task lists.
  TaskList& frame_tasks() { return frame_tasks_; }
  TaskList& real_time_tasks() { return real_time_tasks_; }
  // Phase 5.
  ListenerHandle add_late_listener(Callback cb);
  // The system's life-cycle events (background, foreground, low memory), in
  // registration order, as they come: not tied to a phase of the frame.
  ListenerHandle add_app_event_listener(AppEventHandler handler);
  // Hands an event to the listeners (the backend's own events come this
  // way; low memory first drops the backend's caches).
  void dispatch_app_event(AppEvent event);

  // Phase 5: renderers the engine moves on (trails, particles) join while
  // active in the scene; they register themselves.
  void add_advancing(Renderer& renderer);
  void remove_advancing(Renderer& renderer);
  std::size_t advancing_count() const { return advancing_.size(); }

  void add_camera(Camera* camera);
  void remove_camera(Camera* camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Phase 7: runs once, after this frame was rendered.
  void at_end_of_frame(Callback cb) { end_of_frame_.push_back({std::move(cb), {}}); }

  // Phase 7: hands over the frame drawn in this frame (the screen's pixel
  // size, opaque, top row first) once it is complete. Captures and
  // end-of-frame waits run in the order they were asked for; one asked for
  // after this frame's render (from a wait or a capture) gets the next
  // frame. Headless runs draw a frame that someone asked to capture. The
  // picture is empty (logged) when the backend cannot read its frame back.
  using FrameCapture = std::function<void(const Image&)>;
  void capture_frame(FrameCapture cb) { end_of_frame_.push_back({{}, std::move(cb)}); }

  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  // Runs one frame; false once the app should stop.
  bool run_frame();
  // Runs frames until quit or `max_frames`; returns the frames run.
  std::uint64_t run(std::optional<std::uint64_t> max_frames = std::nullopt);

 private:
  using ListenerList = std::vector<std::unique_ptr<detail::ListenerEntry>>;
  ListenerHandle add(ListenerList& list, Callback cb);
  void call_all(ListenerList& list);
  void advance_renderers(float dt);

  std::unique_ptr<Backend> backend_;
  std::uint64_t seed_;
  Node scene_{"Scene"};
  Time time_;
  InputBuilder input_builder_;
  InputSource input_source_;
  InputSnapshot input_;
  Random random_;
  ListenerList fixed_, frame_, late_, app_;
  AppEvent app_event_ = AppEvent::LowMemory;  // the one being handed out
  std::function<void(float)> physics_step_;
  TaskList frame_tasks_, real_time_tasks_;
  std::vector<Renderer*> advancing_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> active_cameras_;  // this frame's, kept for its capacity
  struct EndOfFrame {
    Callback wait;         // either this
    FrameCapture capture;  // or this
  };
  std::vector<EndOfFrame> end_of_frame_;
  int walking_ = 0;
  bool quit_ = false;
};

}  // namespace zintara::engine

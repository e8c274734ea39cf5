#include "engine/engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/renderers.h"

namespace zintara::engine {

Engine::Engine(std::unique_ptr<Backend> backend, std::uint64_t seed)
    : backend_(std::move(backend)), seed_(seed), random_(seed) {
  scene_.owning_engine_ = this;
  backend_->set_app_event_handler([this](AppEvent e) { dispatch_app_event(e); });
}

Engine::~Engine() {
  // The scene goes first, while the listener and camera lists still exist:
  // components unhook themselves from the engine as they are destroyed.
  while (scene_.child_count() > 0) scene_.child(scene_.child_count() - 1)->destroy();
  scene_.owning_engine_ = nullptr;
  // Handles that outlive the engine (held outside the scene) become empty.
  for (auto* list : {&fixed_, &frame_, &late_, &app_})
    for (auto& entry : *list)
      if (entry->owner) entry->owner->orphan();
  backend_->set_app_event_handler({});
}

AudioDevice& Engine::audio() {
  return backend_->audio();
}
int Engine::screen_width() const {
  return backend_->screen_width();
}
int Engine::screen_height() const {
  return backend_->screen_height();
}

ListenerHandle Engine::add(ListenerList& list, Callback cb) {
  auto entry = std::make_unique<detail::ListenerEntry>();
  entry->callback = std::move(cb);
  ListenerHandle handle(*entry);
  list.push_back(std::move(entry));
  return handle;
}

ListenerHandle Engine::add_fixed_listener(Callback cb) {
  return add(fixed_, std::move(cb));
}
ListenerHandle Engine::add_frame_listener(Callback cb) {
  return add(frame_, std::move(cb));
}
ListenerHandle Engine::add_late_listener(Callback cb) {
  return add(late_, std::move(cb));
}

ListenerHandle Engine::add_app_event_listener(AppEventHandler handler) {
  return add(app_, [this, handler = std::move(handler)] { handler(app_event_); });
}

void Engine::dispatch_app_event(AppEvent event) {
  spdlog::info("===== app: {}", app_event_name(event));
  if (event == AppEvent::LowMemory) backend_->drop_caches();
  // A listener may raise another event; this one is handed on after it.
  const AppEvent outer = app_event_;
  app_event_ = event;
  call_all(app_);
  app_event_ = outer;
}

void Engine::call_all(ListenerList& list) {
  // Entries stay put while the list grows, so each is called where it
  // lives; ones added during the pass wait for the next.
  ++walking_;
  const std::size_t n = list.size();
  bool any_removed = false;
  for (std::size_t i = 0; i < n; ++i) {
    detail::ListenerEntry* entry = list[i].get();
    if (!entry->removed) entry->callback();
    any_removed = any_removed || entry->removed;
  }
  --walking_;
  if (walking_ == 0 && (any_removed || list.size() > n))
    std::erase_if(list, [](const auto& entry) { return entry->removed; });
}

void Engine::add_camera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
  cameras_.push_back(camera);
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Engine::remove_camera(Camera* camera) {
  std::erase(cameras_, camera);
}

void Engine::add_advancing(Renderer& renderer) {
  if (std::find(advancing_.begin(), advancing_.end(), &renderer) == advancing_.end())
    advancing_.push_back(&renderer);
}

void Engine::remove_advancing(Renderer& renderer) {
  std::erase(advancing_, &renderer);
}

void Engine::advance_renderers(float dt) {
  // Advancing moves no node and adds or removes no renderer.
  // Only renderers active in the scene are on the list.
  for (Renderer* r : advancing_)
    if (r->wants_advance()) r->advance(dt);
}

bool Engine::run_frame() {
  if (quit_) return false;

  // 1. Events and the input snapshot.
  if (!backend_->poll(input_builder_)) quit_ = true;
  if (input_source_) input_source_(input_builder_);
  input_ = input_builder_.build();

  // 2. Fixed steps of game time.
  int steps = time_.begin_frame(backend_->frame_time());
  for (int i = 0; i < steps; ++i) {
    call_all(fixed_);
    if (physics_step_) physics_step_(Time::kFixedDelta);
    time_.count_fixed_step();
  }

  // 3. Per-frame updates.
  call_all(frame_);

  // 4. Tasks the engine advances.
  frame_tasks_.step(time_.delta());
  real_time_tasks_.step(time_.unscaled_delta());

  // 5. Late updates, then engine-advanced renderers in game time.
  call_all(late_);
  advance_renderers(time_.delta());

  // 6. Render; read the frame back only when someone wants it.
  std::vector<Camera*>& active = active_cameras_;
  active.clear();
  for (Camera* c : cameras_)
    if (c->node().active_in_hierarchy()) active.push_back(c);
  auto waits = std::move(end_of_frame_);
  end_of_frame_.clear();
  Image picture;
  if (std::none_of(waits.begin(), waits.end(), [](const EndOfFrame& w) { return w.capture; })) {
    backend_->render(active, time_.frame_count());
  } else {
    picture = backend_->render_and_read(active, time_.frame_count());
    if (picture.empty())
      spdlog::error("===== capture: frame {} could not be read back", time_.frame_count());
    // The screen has no transparency: whatever alpha the target kept is not part of it.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  }

  // 7. Captures and end-of-frame waits; ones added now wait for the next frame.
  for (auto& w : waits) {
    if (w.capture)
      w.capture(picture);
    else if (w.wait)
      w.wait();
  }
  backend_->end_frame(time_.unscaled_delta());

  return !quit_;
}

std::uint64_t Engine::run(std::optional<std::uint64_t> max_frames) {
  std::uint64_t n = 0;
  while (!max_frames || n < *max_frames) {
    ++n;
    if (!run_frame()) break;
  }
  return n;
}

}  // namespace zintara::engine

/*
 * Opens the game's window through SDL, turns SDL events into input calls and puts the cameras'
 * picture on screen. The constructor sets hints, starts video, then opens the audio device,
 * window, renderer and canvas in that order; the destructor releases them roughly in reverse. In a
 * frame, poll drains the event queue, frame_time takes the time step, a render call draws and
 * presents, and end_frame advances audio and paces the loop. The window's size in points and the
 * renderer's size in pixels are kept side by side by update_size, and both input conversion and
 * drawing depend on them. App lifecycle events bypass the queue through a watch.
 */
#include "engine/sdl/sdl_window_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/audio.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/window_fit.h"

namespace zintara::engine {

namespace {
// Seconds per frame, about 16.7 ms; it matters only when the renderer has no vsync.
constexpr double kTargetFrame = 1.0 / 60.0;
}

SdlWindowBackend::SdlWindowBackend(const WindowConfig& config) {
  // Touch and mouse arrive separately; the game picks touches when there are any.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Linear filtering. SDL reads this hint when a texture is created, so it has to be set before
  // the first upload.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  // Without a display named and no driver asked for, SDL would probe every
  // driver (each library printing its own complaint) before settling on one
  // that draws nowhere.
  const auto unset = [](const char* name) {
    // A variable that is set but empty counts as unset.
    const char* value = std::getenv(name);
    return !value || !*value;
  };
  // One of the three is enough to go on. Nothing has been started yet, so there is nothing to undo
  // before throwing.
  if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    throw std::runtime_error(
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the game from a desktop "
        "session, under xvfb-run, or with --headless.");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(
        std::string("no display: SDL could not start its video system (") + SDL_GetError() +
        "). Start the game from a desktop session, under xvfb-run, or with --headless.");
  }
  // Without a display SDL falls back to drivers that draw nowhere; a window
  // nobody can see would run until killed.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // This also refuses a dummy driver asked for through SDL_VIDEODRIVER, which passes the check
  // above. The destructor does not run when a constructor throws, so the subsystems are stopped by
  // hand.
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no display: SDL found only its \"" + driver +
                             "\" video driver. Start the game from a desktop session, under "
                             "xvfb-run, or with --headless.");
  }
  if (config.video_started) config.video_started();
  // The sound card opens beside the window and the first frame; until then
  // sounds wait for it. Every way out below waits for it before SDL's video
  // system stops.
  audio_ = std::make_unique<SdlAudioDevice>();
  SDL_Rect usable{};
  WindowSize area{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) area = {usable.w, usable.h};
  const WindowSize size = FitWindow({config.width, config.height}, area);
  if (size != WindowSize{config.width, config.height})
    spdlog::info("window: {}x{} does not fit the display's {}x{}; opening at {}x{}", config.width,
                 config.height, area.width, area.height, size.width, size.height);
  window_ =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    // Copied first, because the clean-up calls below may overwrite SDL's error text.
    std::string err = SDL_GetError();
    audio_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no display: SDL could not open a window (" + err +
                             "). Start the game from a desktop session, under xvfb-run, or with "
                             "--headless.");
  }
  // Seeds the remembered windowed size, so it holds a real size even if the game goes straight to
  // full screen.
  windowed_w_ = size.width;
  windowed_h_ = size.height;
  set_icon(config.icon_png);
  SDL_SetWindowMinimumSize(window_, kMinimumWindowSize.width, kMinimumWindowSize.height);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_) {
    vsync_ = true;
  } else {
    spdlog::warn("===== window: no hardware renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    std::string err = SDL_GetError();
    audio_.reset();
    SDL_DestroyWindow(window_);
    throw std::runtime_error("SDL could not create a renderer for the window (" + err + ")");
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // What the renderer reports counts, not what was requested: end_frame does its own pacing when
    // this is false.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    spdlog::info("window: renderer {}{}", info.name, vsync_ ? " with vsync" : "");
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_);
  // Needs both window and renderer. It runs before full screen is entered, so the windowed size is
  // recorded first.
  update_size();
  if (config.fullscreen) set_fullscreen(true);
  // Starts the clock here, so the first frame_time measures from the end of construction and not
  // from a counter of zero.
  last_counter_ = SDL_GetPerformanceCounter();
  frame_start_ = last_counter_;
  // A watch sees each event as it is sent, not when the queue is read: iOS
  // may suspend the app as soon as its background call returns.
  SDL_AddEventWatch(&SdlWindowBackend::watch_app_events, this);
}

SdlWindowBackend::~SdlWindowBackend() {
  // The watch holds a raw pointer to this object, so it goes before anything it could reach is
  // torn down.
  SDL_DelEventWatch(&SdlWindowBackend::watch_app_events, this);
  audio_.reset();
  // The canvas's textures belong to the renderer, so the canvas must go first.
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowBackend::update_size() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  SDL_GetRendererOutputSize(renderer_, &pixel_w_, &pixel_h_);
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Full-screen, maximised and minimised sizes are not remembered. A 540x960 window sent to full
  // screen changes window_w_ and window_h_, but windowed_w_ and windowed_h_ stay 540 and 960.
  if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
    windowed_w_ = window_w_;
    windowed_h_ = window_h_;
  }
}

void SdlWindowBackend::set_icon(std::string_view png) {
  if (png.empty()) return;
  // The stream reads the caller's bytes in place without copying them; the 1 below makes
  // IMG_Load_RW close it, on failure too.
  SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* icon = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
  if (!icon) {
    spdlog::warn("window: the icon could not be read ({})", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_FreeSurface(icon);
}

void SdlWindowBackend::set_fullscreen(bool on) {
  // On failure fullscreen_ keeps its old value, so the next F11 tries the same switch again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    spdlog::warn("window: full screen {} failed ({})", on ? "on" : "off", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  spdlog::info("window: full screen {}", on ? "on" : "off");
  update_size();
}

// Scales points to pixels and flips y, so the origin moves from top left to bottom left. With a
// 540x960 window and 1080x1920 pixels, (100, 100) becomes (200, 1720). A window size of zero falls
// back to a scale of 1 and avoids a division by zero.
Vec2 SdlWindowBackend::window_to_pixels(float x, float y) const {
  float sx = window_w_ > 0 ? static_cast<float>(pixel_w_) / window_w_ : 1.0f;
  float sy = window_h_ > 0 ? static_cast<float>(pixel_h_) / window_h_ : 1.0f;
  return {x * sx, static_cast<float>(pixel_h_) - y * sy};
}

// Runs inside the SDL call that sends the event, on that call's thread, so the handler has
// finished before the call returns. Other events leave the optional empty and are ignored here.
int SdlWindowBackend::watch_app_events(void* self, SDL_Event* e) {
  auto* backend = static_cast<SdlWindowBackend*>(self);
  std::optional<AppEvent> event;
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
      event = AppEvent::WillEnterBackground;
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      event = AppEvent::DidEnterBackground;
      break;
    case SDL_APP_TERMINATING:
      event = AppEvent::Terminating;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      event = AppEvent::WillEnterForeground;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      event = AppEvent::DidEnterForeground;
      break;
    case SDL_APP_LOWMEMORY:
      event = AppEvent::LowMemory;
      break;
    default:
      break;
  }
  if (event && backend->app_events_) backend->app_events_(*event);
  // SDL ignores the return value of a watch; the event still reaches the queue.
  return 0;
}

void SdlWindowBackend::set_app_event_handler(AppEventHandler handler) {
  app_events_ = std::move(handler);
}

void SdlWindowBackend::drop_caches() {
  canvas_->drop_textures();
}

// Returns false once a quit event was seen, but still empties the queue first.
bool SdlWindowBackend::poll(InputBuilder& input) {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_WINDOWEVENT:
        // Sent for resizes by the user and by the program alike; later events in this same loop
        // are converted with the new size.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_size();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          input.focus_lost();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The renderer's textures are gone or stale: the next frame uploads
        // every one it draws again, so it is drawn whole.
        spdlog::info("===== window: render {} reset; textures rebuilt",
                     e.type == SDL_RENDER_DEVICE_RESET ? "device" : "targets");
        canvas_->drop_textures();
        update_size();
        break;
      // Touches span 0 to 1, so they scale by pixels directly, with y flipped as for the mouse: on
      // 1080x1920, (0.25, 0.25) becomes (270, 1440).
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Normalised, top-left origin.
        Vec2 p{e.tfinger.x * pixel_w_, (1.0f - e.tfinger.y) * pixel_h_};
        long long id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
          input.finger_down(id, p);
        else if (e.type == SDL_FINGERMOTION)
          input.finger_move(id, p);
        else
          input.finger_up(id, p);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are dropped, since the finger cases already
        // report them; only the left button counts.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.mouse_down(
              window_to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        else
          input.mouse_up(
              window_to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.mouse_move(
            window_to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          input.back_key();
        // Without the repeat check, holding F11 would flip back and forth.
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) set_fullscreen(!fullscreen_);
        // Named keys, held ones repeating (SDL's names lowercased, spaces out).
        if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_F11) {
          // For example "Left Shift" becomes "leftshift", and "Return" becomes "enter".
          std::string name = SDL_GetKeyName(e.key.keysym.sym);
          std::erase(name, ' ');
          if (name == "return") name = "enter";
          for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          input.key(name);
        }
        break;
      default:
        break;
    }
  }
  return running;
}

// Seconds since the previous call, not clamped, so a long stall comes back whole. It also restarts
// frame_start_, from which end_frame measures, so it belongs at the start of a frame.
float SdlWindowBackend::frame_time() {
  std::uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - last_counter_) / SDL_GetPerformanceFrequency();
  last_counter_ = now;
  frame_start_ = now;
  return static_cast<float>(dt);
}

void SdlWindowBackend::draw(const std::vector<Camera*>& cameras) {
  // Clears the whole target to opaque black, so parts no camera's viewport covers don't keep old
  // contents.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  canvas_->draw(cameras, pixel_w_, pixel_h_);
  // A copy, so counting the clear leaves the canvas's own figures alone.
  draw_stats_ = canvas_->last_stats();
  ++draw_stats_.draw_calls;  // the clear
}

void SdlWindowBackend::present() {
  SDL_RenderPresent(renderer_);
  // The start-up's end as the player sees it; the cold-start benchmark waits
  // for this line.
  if (!presented_) {
    presented_ = true;
    spdlog::info("window: first frame presented {} ms after the video started", SDL_GetTicks());
  }
}

void SdlWindowBackend::render(const std::vector<Camera*>& cameras, std::uint64_t /*frame*/) {
  draw(cameras);
  present();
}

Image SdlWindowBackend::render_and_read(const std::vector<Camera*>& cameras,
                                        std::uint64_t /*frame*/) {
  draw(cameras);
  // The back buffer is only defined until it is presented.
  Image picture = canvas_->read_pixels();
  present();
  return picture;
}

void SdlWindowBackend::end_frame(float frame_time) {
  // Comes before the vsync return, so audio advances on every frame either way.
  audio_->advance(frame_time);
  if (vsync_) return;
  // Without vsync, hold the frame rate near 60 instead of spinning.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start_) /
                 SDL_GetPerformanceFrequency();
  // With 10 ms spent, 6.67 ms remain and the cast cuts that to a 6 ms delay. The check also keeps
  // a negative remainder out of the unsigned cast.
  if (spent < kTargetFrame) SDL_Delay(static_cast<Uint32>((kTargetFrame - spent) * 1000.0));
}

}  // namespace zintara::engine

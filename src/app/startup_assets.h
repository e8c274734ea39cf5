#pragma once
// What the game can make before its window is up, made on a thread of its
// own while the window and its renderer open: the language's fonts, with the
// language's texts measured in them, and the shapes' picture. Until the
// fonts are taken nothing else may use SDL_ttf.

#include <future>

#include "data/font_holder.h"
#include "data/language.h"

namespace zintara {

class StartupAssets {
 public:
  // Starts the thread at once, or only with Start() when `start` is false.
  explicit StartupAssets(Language language, bool start = true);
  ~StartupAssets();  // waits for the thread
  StartupAssets(const StartupAssets&) = delete;
  StartupAssets& operator=(const StartupAssets&) = delete;

  Language language() const { return language_; }
  // The fonts for FontHolder::Initialize: waits for them; answers them once
  // (a second call loads them anew).
  FontHolder::LoadedFaces Fonts();
  // Starts the thread unless it has started; Fonts() without it loads the
  // fonts on the calling thread.
  void Start();
  // Waits until the thread is done (before anything else may use SDL_ttf).
  void Wait();

 private:
  Language language_;
  std::future<FontHolder::Faces> fonts_;
  bool started_ = false;
};

}  // namespace zintara

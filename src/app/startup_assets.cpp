#include "app/startup_assets.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/shape_textures.h"
#include "ui/text/text_tables.h"

namespace zintara {

namespace {

// Every line of the language's texts measured in its two faces: the labels
// and popups made before the first frame then find their widths kept and the
// glyphs' hinted advances loaded, instead of running the hinting themselves.
void MeasureTexts(const FontHolder::Faces& faces, Language language) {
  const bool korean = language == Language::Korean;
  for (std::span<const TextEntry> table : {korean ? CommonTexts_Korean() : CommonTexts_English(),
                                           korean ? GameTexts_Korean() : GameTexts_English()})
    for (const TextEntry& entry : table)
      for (const engine::FontPtr& font : {faces.bold, faces.regular})
        if (font) font->measure_width(entry.text, 1);
}

}  // namespace

StartupAssets::StartupAssets(Language language, bool start) : language_(language) {
  if (start) Start();
}

void StartupAssets::Start() {
  if (started_) return;
  started_ = true;
  fonts_ = std::async(std::launch::async, [language = language_] {
    const Uint64 start = SDL_GetPerformanceCounter();
    FontHolder::Faces faces = FontHolder::Load(language);
    MeasureTexts(faces, language);
    engine::shapes::ShapeAtlas::get();  // painted once, drawn from the first frame on
    spdlog::debug("===== startup assets: fonts, texts measured and shapes in {:.1f} ms",
                  static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency()));
    return faces;
  });
}

StartupAssets::~StartupAssets() {
  Wait();
}

void StartupAssets::Wait() {
  if (fonts_.valid()) fonts_.wait();
}

FontHolder::LoadedFaces StartupAssets::Fonts() {
  return [this] {
    if (!fonts_.valid()) return FontHolder::Load(language_);
    return fonts_.get();
  };
}

}  // namespace zintara

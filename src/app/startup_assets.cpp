#include "app/startup_assets.h"

#include "engine/shape_textures.h"

namespace zintara {

StartupAssets::StartupAssets(Language language, bool start) : language_(language) {
  if (start) Start();
}

void StartupAssets::Start() {
  if (started_) return;
  started_ = true;
  fonts_ = std::async(std::launch::async, [language = language_] {
    FontHolder::Faces faces = FontHolder::Load(language);
    engine::shapes::ShapeAtlas::get();  // painted once, drawn from the first frame on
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

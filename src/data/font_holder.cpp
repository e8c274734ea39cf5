/*
 * Loads a bold, a regular and a logo face for a language and serves them through static getters
 * that read the current holder. Load only returns faces and touches no holder, so it can run
 * before Initialize, which then installs them.
 */
#include "data/font_holder.h"

#include <spdlog/spdlog.h>

#include "engine/font_paths.h"

namespace zintara {

FontHolder* FontHolder::_instance = nullptr;

namespace {

engine::FontPtr load_face(engine::FontFace face) {
  engine::FontPtr font = engine::Font::load(engine::font_path(face));
  if (!font)
    spdlog::warn("===== FontHolder: {} is missing; labels using it draw no text.",
                 engine::font_file_name(face));
  return font;
}

}  // namespace

FontHolder::~FontHolder() {
  // Only the current holder clears the pointer, so destroying a replaced one leaves its successor
  // registered.
  if (_instance == this) _instance = nullptr;
}

FontHolder::Faces FontHolder::Load(Language language) {
  const bool korean = language == Language::Korean;
  Faces faces;
  faces.bold = load_face(korean ? engine::FontFace::KoreanBold : engine::FontFace::EnglishBold);
  faces.regular =
      load_face(korean ? engine::FontFace::KoreanRegular : engine::FontFace::EnglishRegular);
  faces.logo = load_face(engine::FontFace::EnglishBlack);
  return faces;
}

void FontHolder::Initialize(Language language, const LoadedFaces& loaded) {
  _instance = this;
  language_ = language;
  // An empty function counts as false, and the faces are then loaded right here. Otherwise the
  // caller must supply faces that fit `language`, as nothing here compares the two.
  Faces faces = loaded ? loaded() : Load(language);
  _currentFont = std::move(faces.bold);
  _currentFont_Regular = std::move(faces.regular);
  logo_ = std::move(faces.logo);
  spdlog::info("===== FontHolder: {} fonts{}.", Language_Code(language),
               _currentFont ? "" : " (main face missing)");
}

engine::FontPtr FontHolder::GetFont() {
  return _instance ? _instance->_currentFont : nullptr;
}

engine::FontPtr FontHolder::GetFont_Regular() {
  return _instance ? _instance->_currentFont_Regular : nullptr;
}

engine::FontPtr FontHolder::GetFont_Logo() {
  return _instance ? _instance->logo_ : nullptr;
}

void FontHolder::DropCaches() {
  if (!_instance) return;
  // Any of the three can be null after a failed load, hence the test on each.
  for (const engine::FontPtr& font :
       {_instance->_currentFont, _instance->_currentFont_Regular, _instance->logo_})
    if (font) font->drop_caches();
}

}  // namespace zintara

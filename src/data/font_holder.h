#pragma once
// Picks the font faces for the device's language: NanumSquareRound for
// Korean, Lato for every other language. The bold face is the game's main
// font (titles, numbers, most labels); the regular face is for body text.
//
// One holder exists at a time, reached through `FontHolder::_instance`. A
// face whose file is missing is logged (by the loader) and reads as null:
// every caller must cope with a null font, as it must before Initialize.
//
//   FontHolder fonts;
//   fonts.Initialize(Language::Korean);
//   label.font = FontHolder::GetFont();
//
// The faces can be loaded ahead, off the main thread (`Load`), while nothing
// else uses SDL_ttf, and handed to Initialize.

#include <functional>

#include "data/language.h"
#include "engine/font.h"

namespace zintara {

class FontHolder {
 public:
  static FontHolder* _instance;

  FontHolder() = default;
  ~FontHolder();
  FontHolder(const FontHolder&) = delete;
  FontHolder& operator=(const FontHolder&) = delete;

  // The faces of one language; a missing one is logged and null.
  struct Faces {
    engine::FontPtr bold, regular, logo;
  };
  static Faces Load(Language language);
  // A call that answers the faces loaded ahead for the language (waiting
  // for them if need be).
  using LoadedFaces = std::function<Faces()>;

  // Makes this the holder with the faces of `language`: those `loaded`
  // answers, or (empty) loaded here.
  void Initialize(Language language, const LoadedFaces& loaded = {});

  // The current main (bold) font; null when missing or before Initialize.
  static engine::FontPtr GetFont();
  // The current regular font; null when missing or before Initialize.
  static engine::FontPtr GetFont_Regular();
  // The wordmark's face, the same in every language (its letters are Latin).
  static engine::FontPtr GetFont_Logo();
  // Memory is short: the faces forget their rendered lines (made again on use).
  static void DropCaches();

  Language language() const { return language_; }
  const engine::FontPtr& currentFont() const { return _currentFont; }
  const engine::FontPtr& currentFont_Regular() const { return _currentFont_Regular; }

 private:
  Language language_ = Language::English;
  engine::FontPtr _currentFont;
  engine::FontPtr _currentFont_Regular;
  engine::FontPtr logo_;
};

}  // namespace zintara

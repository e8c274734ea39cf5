#pragma once
// A TrueType face that can measure text without a display and hands the
// renderer glyph strips at any pixel size. The file is read once; each size
// opens on first use from those bytes. SDL_ttf stays inside font.cpp.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/texture.h"

namespace zintara::engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  // Loads a face from a file; on failure logs what is missing and what to
  // install, and returns null.
  static FontPtr load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // Width of one line of text, in the units of `size` (the line height in
  // the same units); the widest line for multi-line text.
  float measure_width(std::string_view utf8, float size) const;
  // True when the face has a glyph for every character of the text (line
  // breaks and other control characters aside); false for invalid UTF-8.
  bool has_glyphs(std::string_view utf8) const;
  // Number of lines ("\n" separated) in the text.
  static int line_count(std::string_view utf8);
  // Rendered white glyphs of one line at the given pixel height (cached);
  // null for empty text.
  TexturePtr render_line(std::string_view utf8, int pixel_size) const;
  // Ratio of the face's line advance to its pixel size (for line spacing).
  float line_spacing() const { return line_spacing_; }
  // Forgets the rendered lines, the measured widths and the faces opened at
  // other sizes (memory is short); they are made again when next asked for.
  // Lines a label still holds stay alive with it.
  void drop_caches() const;
  // Rendered lines kept for reuse.
  std::size_t cached_lines() const;
  // Lines whose width is kept.
  std::size_t measured_lines() const;

 private:
  Font() = default;
  struct Face;
  Face* face_at(int pixel_size) const;

  struct FileBytes;
  std::string path_;
  std::unique_ptr<FileBytes> file_;  // outlives every face opened from it
  float line_spacing_ = 1.2f;
  mutable std::map<int, std::unique_ptr<Face>> faces_;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace zintara::engine

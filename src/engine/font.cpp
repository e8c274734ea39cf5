#include "engine/font.h"

#include "engine/sdl/surface_image.h"
#include "engine/shape_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zintara::engine {

namespace {

// Measurements are taken at this point size and scaled linearly.
constexpr int kReferencePoints = 64;
constexpr int kMaxPixelSize = 1024;  // beyond this a line costs megabytes
constexpr std::size_t kMaxFaces = 8;
constexpr std::size_t kMaxCachedLines = 512;
// Measured lines are a few bytes each; a label measures its text every frame.
constexpr std::size_t kMaxMeasuredLines = 2048;

std::string install_hint(const std::string& path) {
  std::string file = std::filesystem::path(path).filename().string();
  std::string package;
  if (file.rfind("Nanum", 0) == 0)
    package = "fonts-nanum";
  else if (file.rfind("Lato", 0) == 0)
    package = "fonts-lato";
  std::string hint = package.empty() ? std::string("install the font")
                                     : "install the Debian package " + package +
                                           " (sudo apt-get install " + package + ")";
  return hint + ", or set ZINTARA_FONT_DIR to a folder holding " + file;
}

// Bytes of the UTF-8 sequence that starts with `lead`; 0 when none does.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
  int height = 0;  // pixels from the top of the ascent to the bottom of the descent
  std::uint64_t last_use = 0;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

// Rendered lines, least recently used first out.
struct Font::Cache {
  struct Entry {
    std::string key;
    TexturePtr texture;
  };
  std::list<Entry> order;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  // Widths of lines at the reference size, in pixels; looked up by view, so a
  // label measuring its text every frame makes no string for a known line.
  struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, ViewHash, std::equal_to<>> widths;
  std::uint64_t clock = 0;
  int reference_height = 1;

  static std::string key_of(std::string_view text, int pixel_size) {
    std::string k = std::to_string(pixel_size);
    k += '\x1f';
    k += text;
    return k;
  }
  TexturePtr* find(const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    order.splice(order.begin(), order, it->second);
    return &it->second->texture;
  }
  void put(std::string key, TexturePtr texture) {
    order.push_front({key, std::move(texture)});
    index[std::move(key)] = order.begin();
    while (order.size() > kMaxCachedLines) {
      index.erase(order.back().key);
      order.pop_back();
    }
  }
};

// The font file's bytes, read through SDL_RWops (on Android from the APK's
// assets) once for all its sizes.
struct Font::FileBytes {
  void* data = nullptr;
  std::size_t size = 0;
  ~FileBytes() { SDL_free(data); }
};

namespace {

// The face at `points`; null when the bytes are no font.
TTF_Font* open_face(const void* bytes, std::size_t size, int points) {
  SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!memory) return nullptr;
  return TTF_OpenFontRW(memory, 1, points);  // closes the stream with the face
}

}  // namespace

FontPtr Font::load(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) {
    spdlog::error("===== font: {} not found; {}", path.empty() ? "(no path)" : path,
                  install_hint(path));
    return nullptr;
  }
  auto file = std::make_unique<FileBytes>();
  file->data = SDL_LoadFile(path.c_str(), &file->size);
  if (!file->data) {
    spdlog::error("===== font: {} not found ({}); {}", path, SDL_GetError(), install_hint(path));
    return nullptr;
  }
  if (file->size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    spdlog::error("===== font: {} is too large to be a font; {}", path, install_hint(path));
    return nullptr;
  }
  // SDL_ttf counts its initialisations; each font holds one.
  if (TTF_Init() != 0) {
    spdlog::error("===== font: SDL_ttf could not start ({}); {} not loaded", TTF_GetError(), path);
    return nullptr;
  }
  TTF_Font* reference = open_face(file->data, file->size, kReferencePoints);
  if (!reference) {
    spdlog::error("===== font: {} could not be opened ({}); {}", path, TTF_GetError(),
                  install_hint(path));
    TTF_Quit();
    return nullptr;
  }
  FontPtr font(new Font());
  font->path_ = path;
  font->file_ = std::move(file);
  font->cache_ = std::make_unique<Cache>();
  auto face = std::make_unique<Face>();
  face->font = reference;
  face->height = std::max(1, TTF_FontHeight(reference));
  font->cache_->reference_height = face->height;
  font->line_spacing_ = static_cast<float>(TTF_FontLineSkip(reference)) / face->height;
  font->faces_[kReferencePoints] = std::move(face);
  return font;
}

Font::~Font() {
  faces_.clear();  // close every TTF_Font before the library may shut down
  cache_.reset();
  if (!path_.empty()) TTF_Quit();
}

bool Font::has_glyphs(std::string_view utf8) const {
  TTF_Font* reference = faces_.at(kReferencePoints)->font;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = utf8_length(lead);
    if (length == 0 || i + length > utf8.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    i += length;
    if (code < 0x20 || code == 0x7F) continue;  // control characters are not drawn
    if (!TTF_GlyphIsProvided32(reference, code)) return false;
  }
  return true;
}

int Font::line_count(std::string_view utf8) {
  if (utf8.empty()) return 0;
  return 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
}

Font::Face* Font::face_at(int pixel_size) const {
  // Point size whose line height is `pixel_size` pixels.
  int points =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(pixel_size) * kReferencePoints /
                                               cache_->reference_height)));
  ++cache_->clock;
  if (auto it = faces_.find(points); it != faces_.end()) {
    it->second->last_use = cache_->clock;
    return it->second.get();
  }
  if (faces_.size() >= kMaxFaces) {
    auto oldest = faces_.end();
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
      if (it->first == kReferencePoints) continue;
      if (oldest == faces_.end() || it->second->last_use < oldest->second->last_use) oldest = it;
    }
    if (oldest != faces_.end()) faces_.erase(oldest);
  }
  TTF_Font* f = open_face(file_->data, file_->size, points);
  if (!f) {
    spdlog::warn("===== font: {} at {} pt could not be opened ({})", path_, points, TTF_GetError());
    return nullptr;
  }
  auto face = std::make_unique<Face>();
  face->font = f;
  face->height = std::max(1, TTF_FontHeight(f));
  face->last_use = cache_->clock;
  Face* raw = face.get();
  faces_[points] = std::move(face);
  return raw;
}

void Font::drop_caches() const {
  cache_->order.clear();
  cache_->index.clear();
  cache_->widths.clear();
  std::erase_if(faces_, [](const auto& entry) { return entry.first != kReferencePoints; });
}

std::size_t Font::cached_lines() const {
  return cache_->order.size();
}

std::size_t Font::measured_lines() const {
  return cache_->widths.size();
}

float Font::measure_width(std::string_view utf8, float size) const {
  if (utf8.empty() || !(size > 0)) return 0.0f;
  TTF_Font* reference = faces_.at(kReferencePoints)->font;
  int widest = 0;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string_view view = utf8.substr(start, end - start);
    start = end + 1;
    if (view.empty()) continue;
    if (auto known = cache_->widths.find(view); known != cache_->widths.end()) {
      widest = std::max(widest, known->second);
      continue;
    }
    std::string line(view);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(reference, line.c_str(), &w, &h) != 0)
      continue;  // not kept: may succeed later
    widest = std::max(widest, w);
    if (cache_->widths.size() >= kMaxMeasuredLines) cache_->widths.clear();
    cache_->widths.emplace(std::move(line), w);
  }
  return static_cast<float>(widest) * size / static_cast<float>(cache_->reference_height);
}

TexturePtr Font::render_line(std::string_view utf8, int pixel_size) const {
  if (utf8.empty() || pixel_size < 1) return nullptr;
  if (pixel_size > kMaxPixelSize) {
    static bool warned = false;  // a zoomed label would ask every frame
    if (!warned)
      spdlog::warn("===== font: text at {} px is larger than {} px; drawn at {} px", pixel_size,
                   kMaxPixelSize, kMaxPixelSize);
    warned = true;
    pixel_size = kMaxPixelSize;
  }
  std::string key = Cache::key_of(utf8, pixel_size);
  if (TexturePtr* hit = cache_->find(key)) return *hit;

  TexturePtr texture;
  Face* face = face_at(pixel_size);
  std::string text(utf8);
  SDL_Surface* glyphs =
      face ? TTF_RenderUTF8_Blended(face->font, text.c_str(), SDL_Color{255, 255, 255, 255})
           : nullptr;
  std::optional<Image> img = image_from_surface(glyphs);
  if (img) {
    texture = shapes::shared_texture_atlas().make(std::move(*img), "text");
  } else if (face) {
    spdlog::warn("===== font: \"{}\" could not be rendered ({}); not drawn", text, TTF_GetError());
  }
  if (glyphs) SDL_FreeSurface(glyphs);
  // A failure is remembered too, so a bad string logs once and not every frame.
  cache_->put(std::move(key), texture);
  return texture;
}

}  // namespace zintara::engine

/*
 * Converts pictures between RGBA memory and PNG, on disk or as bytes, through SDL surfaces. Saving
 * wraps the picture's own pixels in a surface without copying them; loading lets SDL_image decode
 * into a surface, checks its size and then converts it. To encode into memory, SDL_image writes
 * through stream callbacks into a growing vector. Surfaces and streams are released by hand on
 * each way out, and failures are logged here, so a caller only has to test the result.
 */
#include "engine/image_io.h"

#include "engine/sdl/surface_image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zintara::engine {

namespace {

// A longer buffer passes, a shorter one does not, since SDL would read past its end. A 2x3 picture
// needs 2 * 3 * 4 = 24 bytes. Casting the width first keeps the product in size_t instead of int.
bool complete(const Image& image) {
  return !image.empty() &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// An SDL stream that appends to a byte vector (SDL has only fixed-size
// memory streams).
struct ByteSink {
  std::vector<std::uint8_t> bytes;
  // Where the next write lands; a seek may leave it past the end of the vector.
  std::size_t pos = 0;

  // encode_png stores the sink's address in data1, so the sink must outlive the stream.
  static ByteSink& of(SDL_RWops* rw) { return *static_cast<ByteSink*>(rw->hidden.unknown.data1); }
  static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
  static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
    ByteSink& s = of(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.pos)
                                          : static_cast<Sint64>(s.bytes.size());
    Sint64 to = base + offset;
    // SDL_SetError returns -1, the failure value of a seek; pos stays as it was.
    if (to < 0) return SDL_SetError("seek before the start");
    s.pos = static_cast<std::size_t>(to);
    return to;
  }
  static size_t read(SDL_RWops* /*rw*/, void* /*p*/, size_t /*size*/, size_t /*n*/) {
    SDL_SetError("write-only stream");
    return 0;
  }
  static size_t write(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    ByteSink& s = of(rw);
    std::size_t len = size * n;
    // Grows only by what is lacking: with 10 bytes held and pos at 4, writing 8 makes the size 12
    // and overwrites bytes 4 to 9. The growth is zero-filled, so a gap left by a seek holds zeros.
    if (s.bytes.size() < s.pos + len) s.bytes.resize(s.pos + len);
    const auto* from = static_cast<const std::uint8_t*>(p);
    std::copy(from, from + len, s.bytes.begin() + static_cast<std::ptrdiff_t>(s.pos));
    s.pos += len;
    return n;
  }
  // Frees only the stream; the sink keeps its bytes for encode_png to return.
  static int close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encode_png(const Image& image, bool alpha) {
  if (!complete(image)) {
    spdlog::error("===== png: picture is empty ({}x{}); not encoded", image.width, image.height);
    return std::nullopt;
  }
  // The surface borrows the pixels, so the image must stay alive until the surface is freed.
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, with rows of width *
  // 4 bytes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface && !alpha) {
    // The converted surface has pixels of its own, so the wrapper can go at once. A failed
    // conversion leaves null here, which the stream check below reports.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    surface = rgb;
  }
  SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
  if (!rw) {
    spdlog::error("===== png: {}x{} picture not encoded ({})", image.width, image.height,
                  SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return std::nullopt;
  }
  ByteSink sink;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = &ByteSink::size;
  rw->seek = &ByteSink::seek;
  rw->read = &ByteSink::read;
  rw->write = &ByteSink::write;
  rw->close = &ByteSink::close;
  // With freedst set the stream is closed by this call, so rw must not be used or freed
  // afterwards.
  bool ok = IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
  SDL_FreeSurface(surface);
  if (!ok || sink.bytes.empty()) {
    spdlog::error("===== png: {}x{} picture not encoded ({})", image.width, image.height,
                  IMG_GetError());
    return std::nullopt;
  }
  return std::move(sink.bytes);
}

bool save_png(const Image& image, const std::string& path) {
  if (!complete(image)) {
    spdlog::error("===== png: picture for {} is empty ({}x{}); not written", path, image.width,
                  image.height);
    return false;
  }
  // SDL only reads through the pointer here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    spdlog::error("===== png: {} not written ({})", path, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) spdlog::error("===== png: {} not written ({})", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Image> load_png(const std::string& path, int max_w, int max_h) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    spdlog::error("===== png: {} could not be read ({})", path, IMG_GetError());
    return std::nullopt;
  }
  // The size is known only once the picture is decoded; the limits keep an oversized one from
  // being converted and returned.
  if (loaded->w > max_w || loaded->h > max_h) {
    spdlog::error("===== png: {} is {}x{}, larger than the {}x{} allowed; not loaded", path,
                  loaded->w, loaded->h, max_w, max_h);
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  std::optional<Image> img = image_from_surface(loaded);
  SDL_FreeSurface(loaded);
  // The surface is already freed here, but the message lives in SDL's own error state.
  if (!img) spdlog::error("===== png: {} could not be converted ({})", path, SDL_GetError());
  return img;
}

std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, int max_w, int max_h) {
  // SDL takes the length of a memory stream as an int, so a larger size would not survive the cast
  // below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    spdlog::error("===== png: {} bytes are too many to decode", bytes.size());
    return std::nullopt;
  }
  // The stream reads the caller's bytes in place. Empty input gives no stream and ends in the
  // error branch below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // With freesrc set SDL_image closes the stream whether or not decoding works, so no path here
  // frees it.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, /*freesrc=*/1, "PNG") : nullptr;
  if (!loaded) {
    spdlog::error("===== png: {} bytes could not be decoded ({})", bytes.size(), IMG_GetError());
    return std::nullopt;
  }
  if (loaded->w > max_w || loaded->h > max_h) {
    spdlog::error("===== png: picture is {}x{}, larger than the {}x{} allowed; not decoded",
                  loaded->w, loaded->h, max_w, max_h);
    SDL_FreeSurface(loaded);
    return std::nullopt;
  }
  std::optional<Image> img = image_from_surface(loaded);
  SDL_FreeSurface(loaded);
  if (!img) spdlog::error("===== png: picture could not be converted ({})", SDL_GetError());
  return img;
}

}  // namespace zintara::engine

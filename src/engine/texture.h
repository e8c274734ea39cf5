#pragma once
// CPU-side pictures. Backends upload them lazily and re-upload when the
// version changes, so game code never touches a GPU handle.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zintara::engine {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
};

// A rectangle of texels, top-left origin.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

class Texture;

// Where a picture also lives inside a shared atlas page, as the page's uv
// rectangle (top-left, bottom-right). Drawn from the page, neighbouring
// renderers share one texture and so one draw call. Releasing the last
// reference gives the space back to the atlas.
struct TexturePlacement {
  std::shared_ptr<Texture> page;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // The last frame that drew it: an atlas short of room moves out the
  // entries not drawn lately.
  mutable std::uint64_t drawn_frame = 0;
};

// An atlas a picture belongs to: it is placed there again when drawn after
// it was moved out to make room (see texture_atlas.h).
class TextureHome {
 public:
  virtual ~TextureHome() = default;
  // False when it stays a texture of its own (no room, or not placeable).
  virtual bool place(const std::shared_ptr<Texture>& texture) = 0;
};

class Texture {
 public:
  explicit Texture(Image image, std::string name = {})
      : image_(std::move(image)), name_(std::move(name)), id_(next_id()) {}

  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const std::string& name() const { return name_; }
  // Identity for backend caches; changes whenever the pixels are replaced.
  std::uint64_t id() const { return id_; }
  void replace(Image image) {
    image_ = std::move(image);
    id_ = next_id();
    placement_.reset();  // the atlas holds the old pixels
    changes_.clear();
  }
  // Bilinear filtering when scaled; off gives crisp texels.
  bool smooth = true;
  // Repeat instead of clamp for tiled sprites.
  bool repeat = false;

  // Null unless an atlas placed a copy of the pixels (see texture_atlas.h).
  const TexturePlacement* placement() const { return placement_.get(); }
  const std::shared_ptr<const TexturePlacement>& shared_placement() const { return placement_; }
  void set_placement(std::shared_ptr<const TexturePlacement> placement) {
    placement_ = std::move(placement);
  }
  // The atlas it was made on (null for one made alone).
  const std::shared_ptr<TextureHome>& home() const { return home_; }
  void set_home(std::shared_ptr<TextureHome> home) { home_ = std::move(home); }

  // Overwrites a rectangle of the pixels in place (atlas pages) from
  // `rgba`, `stride` bytes a row; the part outside the picture is left
  // out. Each write is a new revision, so a backend holding an older one
  // uploads only the rectangles written since.
  void write(PixelRect rect, const std::uint8_t* rgba, int stride);
  std::uint64_t revision() const { return revision_; }
  // The rectangles written after `revision`, oldest first; false when they
  // are no longer all known (upload the whole picture).
  bool changes_since(std::uint64_t revision, std::vector<PixelRect>& out) const;

 private:
  static std::uint64_t next_id();
  Image image_;
  std::string name_;
  std::uint64_t id_;
  std::shared_ptr<const TexturePlacement> placement_;
  std::shared_ptr<TextureHome> home_;
  std::uint64_t revision_ = 0;
  struct Change {
    std::uint64_t revision;
    PixelRect rect;
  };
  std::deque<Change> changes_;  // the latest writes
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zintara::engine

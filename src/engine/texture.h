#pragma once
// CPU-side pictures. Backends upload them lazily and re-upload when the
// version changes, so game code never touches a GPU handle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zintara::engine {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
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
  }
  // Bilinear filtering when scaled; off gives crisp texels.
  bool smooth = true;
  // Repeat instead of clamp for tiled sprites.
  bool repeat = false;

 private:
  static std::uint64_t next_id();
  Image image_;
  std::string name_;
  std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zintara::engine

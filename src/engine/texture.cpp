#include "engine/texture.h"

#include <atomic>

namespace zintara::engine {

std::uint64_t Texture::next_id() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace zintara::engine

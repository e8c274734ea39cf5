#pragma once
// Small pictures (text lines, icons, rings) packed onto a few large pages,
// so renderers that follow one another draw from one texture and the
// canvas makes one draw call for them instead of one each.
//
// Each entry is copied onto a page inside a one-texel ring of its own edge
// texels: bilinear filtering at its border then reads what clamping would
// have read from the picture alone, never a neighbour. The first page may
// keep a block at its top-left for pictures painted in place (the shapes).
// Entries go on shelves; the space of an entry comes back when the last
// reference to its texture goes. Short of room, the atlas moves out the
// entries no frame has drawn lately (cached text lines, icons no longer
// shown): they keep their own pixels and are placed again when next drawn.
// A picture that still finds no room (or is too large) stays a texture of
// its own and is drawn as before.
//
//   TexturePtr line = atlas.make(std::move(image), "text");

#include <memory>
#include <string>

#include "engine/texture.h"

namespace zintara::engine {

class TextureAtlas {
 public:
  struct Config {
    int page_width = 2048, page_height = 1024;
    int max_pages = 3;
    // Entries larger than this either way stay on their own.
    int max_entry_width = 1024, max_entry_height = 512;
    // Kept on the first page at (0, 0), with no ring: what is painted
    // there must have its own transparent border.
    int reserved_width = 0, reserved_height = 0;
  };
  explicit TextureAtlas(Config config);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // A texture of the picture, placed on a page when there is room; it
  // belongs to this atlas (its home) from then on.
  TexturePtr make(Image image, std::string name = {});
  // Places an existing smooth, clamped texture; false when it stays alone.
  bool place(const TexturePtr& texture);

  // The pages made so far (the first one always exists).
  int page_count() const;
  TexturePtr page(int index) const;
  // Entries on the pages now.
  int entry_count() const;

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with the placements it handed out
  Config config_;
};

}  // namespace zintara::engine

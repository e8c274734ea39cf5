/*
 * Shows one catalogue banner from a cached or downloaded picture. Build makes a node with an empty
 * sprite and button; SetTexture wires the click, then tries the cache before the network. Both
 * routes end in Show, which gives the sprite and the button the same size, and its result is what
 * the done callback receives. A download's completion looks the entry up again by its live id, and
 * both a new SetTexture and the destructor cancel a request still running.
 */
#include "ui/popups/popup_more_games_item.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <utility>

#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_sprite.h"

namespace zintara {

Popup_MoreGamesItem& Popup_MoreGamesItem::Build(engine::Node& parent, const std::string& name) {
  engine::Node& n = parent.create_child(name);
  n.set_local_position(engine::Vec3{0, 0, 0});
  n.set_local_scale(1);
  n.set_active(true);
  auto& item = n.add_component<Popup_MoreGamesItem>();
  item._texture = &n.add_component<ui::UISprite>();
  item._texture->set_shape(ui::SpriteShape::Texture);
  item._texture->set_size({0, 0});
  item._button = &n.add_component<ui::UIButton>();
  item._button->set_size({0, 0});
  return item;
}

Popup_MoreGamesItem::~Popup_MoreGamesItem() {
  Cancel();
}

void Popup_MoreGamesItem::SetTexture(const Source& source, online::PictureCache& cache,
                                     Client client, float maxWidth, Opener open, Done done) {
  // Must come before client_ is replaced, because Cancel asks the client stored with the earlier
  // request.
  Cancel();
  client_ = std::move(client);
  source_ = source;
  maxWidth_ = maxWidth;
  _button->set_on_click([url = source_.marketUrl, open = std::move(open)] {
    if (open) open(url);
  });

  if (cache.Has(source_.fileName)) {
    if (std::optional<engine::Image> image = cache.Read(source_.fileName)) {
      done(Show(std::move(*image)));
      return;
    }
    // Read logged why; the picture is fetched again and replaces the file.
  }
  platform::HttpClient* http = client_ ? client_() : nullptr;
  if (!http) {
    spdlog::warn("===== more games: no network client; {} is not downloaded", source_.fileName);
    done(false);
    return;
  }
  http_ = http;
  // The completion carries this id and not `this`, so an entry destroyed meanwhile is simply not
  // found.
  const std::uint64_t id = live_.id();
  request_ = online::DownloadPicture(
      *http, cache, source_.pictureUrl, source_.fileName,
      [id, &cache, name = source_.fileName, done = std::move(done)](bool stored) {
        auto* self = ui::LiveRegistry<Popup_MoreGamesItem>::find(id);
        if (!self) return;  // gone without cancelling; nothing to show on
        self->request_ = 0;
        std::optional<engine::Image> image = stored ? cache.Read(name) : std::nullopt;
        done(image && self->Show(std::move(*image)));
      });
}

void Popup_MoreGamesItem::Cancel() {
  // The stored pointer is only compared until it proves to be the current client, so a client that
  // has been replaced is never called through it.
  if (request_ != 0 && client_ && client_() == http_ && http_) http_->cancel(request_);
  request_ = 0;
}

bool Popup_MoreGamesItem::Show(engine::Image image) {
  if (image.empty()) return false;
  // Measured before the image is moved into the texture. With maxWidth_ 560, a 1120 × 400 picture
  // gets the factor 0.5 and is shown at 560 × 200.
  engine::Vec2 size{static_cast<float>(image.width), static_cast<float>(image.height)};
  // The picture keeps its own pixel size; only one wider than the list is
  // scaled down, evenly, so it is neither cut off nor distorted.
  if (maxWidth_ > 0 && size.x > maxWidth_) size = size * (maxWidth_ / size.x);
  _texture->set_texture(std::make_shared<engine::Texture>(std::move(image), source_.fileName));
  _texture->set_size(size);
  _button->set_size(size);
  shown_ = size;
  return true;
}

}  // namespace zintara

#pragma once
// One banner of the catalogue: the picture, a button of the picture's size
// that opens the game's market page, and the loading of the picture from the
// cache folder or, when it is not cached yet, from the network (it is stored
// for the next opening). The entry reports once when it is done: shown, or
// not (the picture could not be had).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/node.h"
#include "online/more_games/picture_cache.h"
#include "platform/http_client.h"
#include "ui/toolkit/live_registry.h"

namespace zintara::ui {
class UIButton;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class Popup_MoreGamesItem : public engine::Component {
 public:
  using Done = std::function<void(bool shown)>;
  using Opener = std::function<bool(std::string_view url)>;
  // The client to download with, asked again to cancel; null: none.
  using Client = std::function<platform::HttpClient*()>;

  struct Source {
    std::string pictureUrl;
    std::string marketUrl;
    std::string fileName;  // a plain file name in the cache folder
  };

  // An entry on a new node under `parent`: local position 0, scale 1, shown.
  static Popup_MoreGamesItem& Build(engine::Node& parent, const std::string& name);
  // Cancels a running download.
  ~Popup_MoreGamesItem() override;

  // Wires the button and loads the picture. `done` runs exactly once, maybe
  // before this returns (a cached picture, a refused address), unless the
  // download is cancelled first. Pictures wider than `maxWidth` are scaled
  // down to it. `cache` must outlive the entry or Cancel must be called
  // first.
  void SetTexture(const Source& source, online::PictureCache& cache, Client http, float maxWidth,
                  Opener open, Done done);
  // Drops a running download; its completion never runs. The client is
  // asked again: one that has changed (or gone) took the request with it.
  void Cancel();
  bool downloading() const { return request_ != 0; }

  // The picture as shown (0 × 0 before it is).
  engine::Vec2 shownSize() const { return shown_; }
  const std::string& marketUrl() const { return source_.marketUrl; }

  ui::UISprite* _texture = nullptr;
  ui::UIButton* _button = nullptr;

 private:
  bool Show(engine::Image image);

  Source source_;
  engine::Vec2 shown_{};
  float maxWidth_ = 0;
  Client client_;
  platform::HttpClient* http_ = nullptr;  // the one the download runs on
  platform::HttpClient::RequestId request_ = 0;
  ui::LiveHandle<Popup_MoreGamesItem> live_{this};
};

}  // namespace zintara

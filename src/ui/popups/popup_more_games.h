#pragma once
// The catalogue of the maker's other games: a scrolling list of banners, one
// per active entry of the remote "MoreGames" list, each opening the game's
// market page, and a button to the maker's page in the market. Every opening
// builds the list again; pictures are read from the cache folder or
// downloaded and cached. While they load, a loading panel with a turning
// indicator covers the popup (its own close button still closes).
//
// The names of the cached files come from the remote list, so a name that
// is not a plain file name is refused (logged, that entry left out) and
// never reaches a path. A banner that cannot be had is left out as well, so
// one broken picture does not keep the loading panel up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/remote_config_data.h"
#include "online/more_games/picture_cache.h"
#include "ui/popups/panel_pop_up.h"
#include "ui/popups/pop_up_hooks.h"
#include "ui/popups/popup_loading.h"
#include "ui/toolkit/ui_advancing.h"

namespace zintara::ui {
class UIButton;
class UILabel;
class UIScrollView;
class UISprite;
class UITable;
}  // namespace zintara::ui

namespace zintara {

class Popup_MoreGamesItem;

class Popup_MoreGames : public PanelPopUp, public ui::UIAdvancing {
 public:
  // The width of the list: wider pictures are scaled down to it.
  static constexpr float kListWidth = 560;

  static Popup_MoreGames& Build(engine::Node& layer, PopUpHooks hooks);

  // Builds the list again from the current remote list.
  void Refresh() override;
  void SetUI() override {}
  void ui_advance(float real_dt, float game_dt) override;

  bool isLoadSuccess() const { return _isLoadSuccess; }
  bool isLoading() const { return state_ != State::Idle; }
  // The entries shown, top first.
  const std::vector<Popup_MoreGamesItem*>& items() const { return items_; }

  // The cached file of an entry in `language`: its TextureName followed by
  // "Korean" or "English"; none when that is not a plain file name.
  static std::optional<std::string> CacheFileName(const RemoteConfigData_MoreGames& entry,
                                                  Language language);

  engine::Node* _parent_Items = nullptr;
  ui::UIScrollView* _scrollView = nullptr;
  ui::UITable* _table = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_MoreBtn = nullptr;
  ui::UILabel* _label_LoadFail = nullptr;
  ui::UIButton* _button_Close = nullptr;
  ui::UIButton* _button_LoadingClose = nullptr;
  ui::UIButton* _button_MoreGames = nullptr;
  engine::Node* _loadingPanel = nullptr;
  ui::UISprite* _loadingBackground = nullptr;
  engine::Node* _loadingObject = nullptr;

 protected:
  void Initialize_PopUp() override;
  void on_active_changed(bool active) override;

 private:
  enum class State { Idle, WaitingFrame, Loading };

  void StartLoadingAnimation();
  void EndLoadingAnimation();
  void SetLoadingShown(bool shown);
  void StartLoading();
  // Creates entries until one waits for its picture or the list is done.
  void Step();
  void Finish();
  void Layout();
  void DestroyItems();
  void Recollect();
  void CancelLoading();
  void BtnEvent_MoreGames();
  Language CurrentLanguage() const;
  bool Open(std::string_view url) const;

  PopUpHooks hooks_;
  std::optional<online::PictureCache> cache_;
  popups::LoadingIndicator _loading;
  std::vector<Popup_MoreGamesItem*> items_;
  bool _isLoadSuccess = false;

  // The loading under way: a copy of the list (the configuration may change
  // meanwhile), its file names, the next entry to create (from the back).
  State state_ = State::Idle;
  std::vector<RemoteConfigData_MoreGames> list_;
  std::vector<std::optional<std::string>> fileNames_;
  std::ptrdiff_t next_ = -1;
  int leftOut_ = 0;  // banners that could not be had in this loading
  Language language_ = Language::English;
  Popup_MoreGamesItem* waitingFor_ = nullptr;
  std::optional<bool> waitedResult_;

 protected:
  void on_hierarchy_changed() override { sync_advancing(*this); }
};

}  // namespace zintara

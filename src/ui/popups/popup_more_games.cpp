/*
 * Shows a scrolling list of picture banners described by the remote config, loaded one at a time.
 * Refresh stops any earlier load, removes the old entries and either shows the failure text or
 * calls StartLoading, which sets the state for the frames to come. From then on ui_advance drives
 * Step: it builds an entry, waits until the picture's callback leaves its outcome in
 * waitedResult_, lays the list out and goes on to the next. Finish returns to Idle and hides the
 * loading panel; closing the popup cancels the load.
 */
#include "ui/popups/popup_more_games.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "game/color/color_set.h"
#include "ui/popups/open_url.h"
#include "ui/popups/pop_up_look.h"
#include "ui/popups/popup_more_games_item.h"
#include "ui/text/text_set.h"
#include "ui/toolkit/ui_button.h"
#include "ui/toolkit/ui_label.h"
#include "ui/toolkit/ui_panel.h"
#include "ui/toolkit/ui_scroll_view.h"
#include "ui/toolkit/ui_sprite.h"
#include "ui/toolkit/ui_table.h"

namespace zintara {

namespace {
constexpr float kHeight = 1040;
constexpr float kListHeight = 680;
constexpr float kListY = -10;
constexpr float kEntryGap = 20;
constexpr float kRunningTimeScale = 1.25f;
constexpr engine::Vec2 kMoreButtonSize{520, 96};
}  // namespace

std::optional<std::string> Popup_MoreGames::CacheFileName(const RemoteConfigData_MoreGames& entry,
                                                          Language language) {
  // The remote name alone and with its suffix: a plain name may still grow
  // past the length limit.
  if (!online::IsPlainFileName(entry.TextureName)) return std::nullopt;
  // Each language has its own file: "Blocks" becomes "BlocksKorean" for Korean and "BlocksEnglish"
  // for any other language.
  std::string name = entry.TextureName + (language == Language::Korean ? "Korean" : "English");
  if (!online::IsPlainFileName(name)) return std::nullopt;
  return name;
}

Popup_MoreGames& Popup_MoreGames::Build(engine::Node& layer, PopUpHooks hooks) {
  engine::Node& n = popups::PopUpNode(layer, "Popup_MoreGames");
  auto& p = n.add_component<Popup_MoreGames>();
  p.hooks_ = std::move(hooks);
  p.BuildPanel(kHeight);

  // Below the close button, as wide as the list; room for two lines above it.
  p._label_Title = &popups::TitleLabel(n, kHeight / 2 - 130, kListWidth - 40);
  p._label_Title->set_font_size(36);

  engine::Node& list = n.create_child("ScrollView");
  list.set_local_position(engine::Vec3{0, kListY, -0.1f});
  auto& clip = list.add_component<ui::UIPanel>();
  clip.set_clipping(ui::Clipping::SoftClip);
  clip.set_clip_region({0, 0, kListWidth, kListHeight});
  clip.set_clip_softness({0, 24});
  p._scrollView = &list.add_component<ui::UIScrollView>();
  p._parent_Items = &list.create_child("Items");
  p._scrollView->set_content(p._parent_Items);
  p._table = &p._parent_Items->add_component<ui::UITable>();
  p._table->set_columns(1);
  p._table->set_padding({0, kEntryGap});
  // The height stays 0 until Layout takes it from the entries.
  p._table->set_cell_size({kListWidth, 0});

  p._label_LoadFail = &popups::BodyLabel(n, kListY, kListWidth - 40);
  p._label_LoadFail->node().set_active(false);

  popups::TextButton more =
      popups::Button(n, "Button_MoreGames", {0, -kHeight / 2 + 90}, kMoreButtonSize,
                     ColorSet_Common::Color_TextOrange(), ColorSet_Common::Color_TextWhite());
  more.label->set_font_size(36);
  p._button_MoreGames = more.block.button;
  p._label_MoreBtn = more.label;
  p._button_Close = popups::CloseCross(n, {p._texture_Wall, p._texture_Floor}).button;

  // The loading panel covers the whole floor; its own close button sits
  // where the popup's is, so closing works the same while it loads.
  engine::Node& loading = n.create_child("Panel_Loading");
  loading.set_local_position(engine::Vec3{0, 0, -0.5f});
  p._loadingPanel = &loading;
  p._loadingBackground = &gui::Sprite(loading, "Background", {0, 0, 0},
                                      ui::SpriteShape::RoundedRect, {popups::kPanelWidth, kHeight},
                                      ColorSet::Color_PopupBackGround(), popups::kPanelRadius);
  p._loading.Build(loading, {0, 0, -0.1f});
  p._loadingObject = p._loading.node();
  p._button_LoadingClose = popups::CloseCross(loading, {p._texture_Wall, p._texture_Floor}).button;
  popups::WireAnchors(p);
  return p;
}

void Popup_MoreGames::Initialize_PopUp() {
  PanelPopUp::Refresh();
  PaintWall();
  if (_button_Close) _button_Close->set_on_click([this] { Close(); });
  if (_button_LoadingClose) _button_LoadingClose->set_on_click([this] { Close(); });
  if (_button_MoreGames) _button_MoreGames->set_on_click([this] { BtnEvent_MoreGames(); });
  SetLoadingShown(false);
  if (_label_Title) popups::SetTitleText(*_label_Title, TextSet::MoreGamesPopup_Title());
  if (_label_MoreBtn) _label_MoreBtn->set_text(TextSet::MoreGamesPopup_MoreBtnLabel());
  if (_label_LoadFail) _label_LoadFail->set_text(TextSet::MoreGamesPopup_LoadFailLabel());
}

void Popup_MoreGames::Refresh() {
  PanelPopUp::Refresh();
  PaintWall();
  if (_loadingBackground) _loadingBackground->set_color(ColorSet::Color_PopupBackGround());
  // Has to come before DestroyItems, which leaves waitingFor_ as it is: a pointer to a destroyed
  // entry would otherwise remain for Step.
  CancelLoading();

  const std::optional<ConfigData>& config =
      hooks_.moreGames.config ? hooks_.moreGames.config() : RemoteConfigData::Current();
  const bool listed = config && config->MoreGames;
  // The failure text covers two cases, no catalogue in the config or no folder to cache pictures
  // in; only the second is logged as an error.
  if (!listed || hooks_.moreGames.cacheFolder.empty()) {
    if (listed) spdlog::error("===== more games: no cache folder is set; nothing is loaded");
    // Nothing from an earlier opening stays behind the failure text.
    DestroyItems();
    EndLoadingAnimation();
    if (_label_LoadFail) _label_LoadFail->node().set_active(true);
    return;
  }
  if (_label_LoadFail) _label_LoadFail->node().set_active(false);
  list_ = *config->MoreGames;
  DestroyItems();
  StartLoadingAnimation();
  Layout();
  if (_scrollView) _scrollView->reset_position();
  StartLoading();
}

// _isLoadSuccess turns true only in Finish, so a cancelled load leaves it false.
void Popup_MoreGames::StartLoadingAnimation() {
  _isLoadSuccess = false;
  SetLoadingShown(true);
  if (hooks_.SetTimeScale) hooks_.SetTimeScale(kRunningTimeScale);
  _loading.Start();
}

void Popup_MoreGames::EndLoadingAnimation() {
  _loading.End();
  SetLoadingShown(false);
}

void Popup_MoreGames::SetLoadingShown(bool shown) {
  if (_loadingPanel) _loadingPanel->set_active(shown);
  if (_loadingBackground) _loadingBackground->node().set_active(shown);
  if (_loadingObject) _loadingObject->set_active(shown);
  if (_button_LoadingClose) _button_LoadingClose->node().set_active(shown);
}

void Popup_MoreGames::StartLoading() {
  // The language is read once per load, so the file names and the picture URLs chosen later in
  // Step agree even if the setting changes meanwhile. fileNames_ runs parallel to list_: a refused
  // name is kept as an empty element, so that index i means the same entry in both.
  language_ = CurrentLanguage();
  cache_.emplace(hooks_.moreGames.cacheFolder);
  fileNames_.clear();
  bool missing = false;
  for (const RemoteConfigData_MoreGames& e : list_) {
    fileNames_.push_back(CacheFileName(e, language_));
    if (!fileNames_.back()) {
      // Refused names never count as missing files: one such entry would
      // otherwise empty the folder at every opening.
      spdlog::error("===== more games: picture name \"{}\" is not a plain file name; entry skipped",
                    e.TextureName);
      continue;
    }
    if (!cache_->Has(*fileNames_.back())) missing = true;
  }
  if (missing) cache_->Clear();
  // Entries are taken from last to first; for three entries the indexes are 2, 1, 0. The signed
  // type lets an empty list start at -1, which Step finishes at once.
  next_ = static_cast<std::ptrdiff_t>(list_.size()) - 1;
  leftOut_ = 0;
  state_ = State::WaitingFrame;
}

void Popup_MoreGames::ui_advance(float real_dt, float /*game_dt*/) {
  _loading.Advance(real_dt);
  // The frame of the opening (or the first after it) only passes.
  if (state_ == State::WaitingFrame) {
    state_ = State::Loading;
    return;
  }
  Step();
}

// Runs on until a picture is still pending or the list is done. If SetTexture reports within its
// own call, the next round of the loop takes the outcome, and several entries can pass in one
// frame.
void Popup_MoreGames::Step() {
  while (state_ == State::Loading) {
    if (waitingFor_) {
      if (!waitedResult_) return;  // its picture is still on the way
      // Both are cleared as they are read; a leftover outcome would be taken for the next entry's.
      Popup_MoreGamesItem* item = std::exchange(waitingFor_, nullptr);
      const bool shown = *std::exchange(waitedResult_, std::nullopt);
      if (!shown) {
        spdlog::error("===== more games: banner {} could not be loaded; left out",
                      item->node().name());
        // Taken out of items_ before its node goes, since Layout below and later cancels walk that
        // list.
        items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
        item->node().destroy();
        ++leftOut_;
      }
      Layout();
    }
    if (next_ < 0) return Finish();
    const std::size_t i = static_cast<std::size_t>(next_--);
    const RemoteConfigData_MoreGames& e = list_[i];
    // Skipped entries do not count in leftOut_, which Finish reads as pictures that failed to
    // load.
    if (!e.IsActive || !fileNames_[i]) continue;

    Popup_MoreGamesItem::Source source;
    source.pictureUrl = language_ == Language::Korean ? e.Ko_ImageUrl : e.En_ImageUrl;
    // Every platform other than IPhonePlayer gets AosClickUrl.
    source.marketUrl = hooks_.moreGames.platform == platform::RuntimePlatform::IPhonePlayer
                           ? e.IosClickUrl
                           : e.AosClickUrl;
    source.fileName = *fileNames_[i];
    auto& item = Popup_MoreGamesItem::Build(*_parent_Items, "Item_" + source.fileName);
    items_.push_back(&item);
    Recollect();
    waitingFor_ = &item;
    // Cancelled before this popup or the entry goes, so `this` is alive here.
    item.SetTexture(
        source, *cache_, hooks_.moreGames.http, kListWidth,
        [this](std::string_view url) { return Open(url); },
        [this](bool shown) { waitedResult_ = shown; });
  }
}

// Reached once next_ has passed the first entry, so each entry has been shown, left out or
// skipped.
void Popup_MoreGames::Finish() {
  state_ = State::Idle;
  if (_scrollView) _scrollView->reset_position();
  _isLoadSuccess = true;
  EndLoadingAnimation();
  // Not one banner could be had (no network, a server down): an empty
  // list would look broken, so the load-failure text tells it.
  if (items_.empty() && leftOut_ > 0 && _label_LoadFail) _label_LoadFail->node().set_active(true);
}

// All cells take the height of the tallest entry: banners 180 and 200 high both get 200. With no
// entries the height is 0.
void Popup_MoreGames::Layout() {
  if (!_table) return;
  float height = 0;
  for (const Popup_MoreGamesItem* item : items_) height = std::max(height, item->shownSize().y);
  _table->set_cell_size({kListWidth, height});
  _table->Reposition();
  Recollect();
}

void Popup_MoreGames::Recollect() {
  // The entries' buttons follow the popup's like the others.
  UpdateColliderCash();
  // Gives the buttons of entries added meanwhile the same on or off state as the popup's own
  // buttons have now.
  EnableButtons(buttonsOn_);
}

// Cancel comes before destroy because a pending picture's callback captures this popup and would
// still write to waitedResult_.
void Popup_MoreGames::DestroyItems() {
  for (Popup_MoreGamesItem* item : items_) {
    item->Cancel();
    item->node().destroy();
  }
  items_.clear();
  Recollect();
}

// Stops the load but keeps the entries already built. Idle makes Step do nothing, and waitingFor_
// and its outcome are dropped so that the next load does not wait for an entry of this one.
void Popup_MoreGames::CancelLoading() {
  for (Popup_MoreGamesItem* item : items_) item->Cancel();
  waitingFor_ = nullptr;
  waitedResult_.reset();
  state_ = State::Idle;
}

void Popup_MoreGames::on_active_changed(bool active) {
  sync_advancing(*this);
  // A closed catalogue loads nothing more; the next opening starts again.
  if (!active) CancelLoading();
}

void Popup_MoreGames::BtnEvent_MoreGames() {
  switch (hooks_.moreGames.platform) {
    case platform::RuntimePlatform::Android:
      Open(hooks_.moreGames.developerPageAndroid);
      return;
    case platform::RuntimePlatform::IPhonePlayer:
      Open(hooks_.moreGames.developerPageIos);
      return;
    case platform::RuntimePlatform::Other:
      spdlog::info("===== more games: no market on this platform; the maker's page is not opened");
      return;
  }
}

// The hook wins; without one the language of the loaded texts counts, and English when none is
// loaded.
Language Popup_MoreGames::CurrentLanguage() const {
  if (hooks_.moreGames.language) return hooks_.moreGames.language();
  return TextSet::loaded_language().value_or(Language::English);
}

// The bool goes back to the caller; entries receive it through the callback given to SetTexture.
bool Popup_MoreGames::Open(std::string_view url) const {
  return hooks_.moreGames.openURL ? hooks_.moreGames.openURL(url) : OpenURL(url);
}

}  // namespace zintara

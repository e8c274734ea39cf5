/*
 * Gives screens a named, read-only accessor for each text, on top of one lookup by TextKey. The
 * accessors hold no state: they pass their key to Get, which reads the store shared by both
 * classes. TextSet derives from TextSet_Common, so a screen can reach the common texts and the
 * game's own through the one name TextSet. Initialize has to run before the first label is set up,
 * since labels that already took a text are not updated by a later load.
 */
#pragma once
// Every text the game shows, loaded once at start in Korean or English and
// never changed while the application runs. TextSet_Common holds the keys the
// maker's games share; TextSet adds this game's own. Screens read a key when
// they set up a label:
//
//   TextSet::Initialize(DetectLanguage(options.lang));
//   title.set_text(TextSet::HowToPlay_Title());
//   play.set_text(Format(TextSet::PlaySkip(), stage));
//
// Only the loaders of a class write its keys. A key read before Initialize is
// empty (and logged once).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/language.h"
#include "ui/text/text_key.h"

namespace zintara {

// A declaration is enough here because the entries appear only inside a span parameter, which
// keeps the tables out of the files that include this header.
struct TextEntry;

// Purely static: the texts live in the store behind Get, not in objects. A new common text needs a
// TextKey that counts as common, an entry in both languages' tables and an accessor here.
class TextSet_Common {
 public:
  // Rules out instances, of TextSet too, since a derived object would need this constructor.
  TextSet_Common() = delete;

  // Any key; empty before the texts are loaded.
  static const std::string& Get(TextKey key);
  // The language loaded; none before Initialize.
  static std::optional<Language> loaded_language();

  // The accessors name their key as an enum member, so a misspelt or removed key fails to compile
  // instead of showing an empty label. They return a reference to the stored string without
  // copying it.
  static const std::string& Rating() { return Get(TextKey::Rating); }
  static const std::string& Share() { return Get(TextKey::Share); }
  static const std::string& Play() { return Get(TextKey::Play); }
  // Holds a placeholder for the stage and is passed through Format before it is shown; set
  // directly, the label would show the braces.
  static const std::string& PlaySkip() { return Get(TextKey::PlaySkip); }
  static const std::string& Record_Title() { return Get(TextKey::Record_Title); }
  static const std::string& Score_Title() { return Get(TextKey::Score_Title); }
  // The heading is a common key, while the numbered steps that go with it, HowToPlay_1 to
  // HowToPlay_5, belong to TextSet.
  static const std::string& HowToPlay_Title() { return Get(TextKey::HowToPlay_Title); }
  static const std::string& GameOver_Title() { return Get(TextKey::GameOver_Title); }
  static const std::string& FinalScore() { return Get(TextKey::FinalScore); }
  static const std::string& NewRecord() { return Get(TextKey::NewRecord); }
  static const std::string& ShareScore() { return Get(TextKey::ShareScore); }
  static const std::string& BackToTitle() { return Get(TextKey::BackToTitle); }
  static const std::string& RankingScore() { return Get(TextKey::RankingScore); }
  static const std::string& Resume() { return Get(TextKey::Resume); }
  static const std::string& Quit() { return Get(TextKey::Quit); }
  // A general answer with its own key. The rating and Facebook requests have separate Yes and No
  // keys, so a change to this text does not reach them.
  static const std::string& Yes() { return Get(TextKey::Yes); }
  static const std::string& No() { return Get(TextKey::No); }
  static const std::string& Close() { return Get(TextKey::Close); }
  // The rating request uses five keys: title, comment and three answers. Each is looked up by
  // itself, so one missing translation leaves just that part empty.
  static const std::string& RequestRating_Title() { return Get(TextKey::RequestRating_Title); }
  static const std::string& RequestRating_Comment() { return Get(TextKey::RequestRating_Comment); }
  static const std::string& RequestRating_Yes() { return Get(TextKey::RequestRating_Yes); }
  static const std::string& RequestRating_Later() { return Get(TextKey::RequestRating_Later); }
  static const std::string& RequestRating_No() { return Get(TextKey::RequestRating_No); }
  // Same five-part layout as the rating request but with keys of its own, so a change of wording
  // in one has to be repeated in the other if they are to match.
  static const std::string& RequestFacebook_Title() { return Get(TextKey::RequestFacebook_Title); }
  static const std::string& RequestFacebook_Comment() {
    return Get(TextKey::RequestFacebook_Comment);
  }
  static const std::string& RequestFacebook_Yes() { return Get(TextKey::RequestFacebook_Yes); }
  static const std::string& RequestFacebook_Later() { return Get(TextKey::RequestFacebook_Later); }
  static const std::string& RequestFacebook_No() { return Get(TextKey::RequestFacebook_No); }
  static const std::string& RevivePopup_Title() { return Get(TextKey::RevivePopup_Title); }
  // Title and comment are two keys here and in the pairs below. Fill reports them separately, so a
  // log line about one says nothing about the other.
  static const std::string& Network_NotReachable_Title() {
    return Get(TextKey::Network_NotReachable_Title);
  }
  static const std::string& Network_NotReachable_Comment() {
    return Get(TextKey::Network_NotReachable_Comment);
  }
  // The Availability and Expiration pairs are independent keys; the accessors do not choose
  // between them, so the caller picks the pair that fits.
  static const std::string& Availability_SmartShopPromotionItem_Title() {
    return Get(TextKey::Availability_SmartShopPromotionItem_Title);
  }
  static const std::string& Availability_SmartShopPromotionItem_Comment() {
    return Get(TextKey::Availability_SmartShopPromotionItem_Comment);
  }
  static const std::string& Expiration_SmartShopPromotionItem_Title() {
    return Get(TextKey::Expiration_SmartShopPromotionItem_Title);
  }
  static const std::string& Expiration_SmartShopPromotionItem_Comment() {
    return Get(TextKey::Expiration_SmartShopPromotionItem_Comment);
  }
  // A fixed text as far as this accessor goes: details of a failed request are not added here, and
  // a caller that wants them must do so itself.
  static const std::string& WebRequest_Error_Title() {
    return Get(TextKey::WebRequest_Error_Title);
  }
  static const std::string& WebRequest_Error_Comment() {
    return Get(TextKey::WebRequest_Error_Comment);
  }
  // Kept apart from the WebRequest_Error pair, so the two failures can be worded differently.
  static const std::string& RequestAdvertisingIdentifierAsync_Error_Title() {
    return Get(TextKey::RequestAdvertisingIdentifierAsync_Error_Title);
  }
  static const std::string& RequestAdvertisingIdentifierAsync_Error_Comment() {
    return Get(TextKey::RequestAdvertisingIdentifierAsync_Error_Comment);
  }
  static const std::string& PowerMode_LimitCount_Title() {
    return Get(TextKey::PowerMode_LimitCount_Title);
  }
  // Already formatted when it is read: Fill replaces a "{0}" in it with "0" while loading. Passing
  // another number to Format at the call site would therefore have no placeholder left to fill.
  static const std::string& PowerMode_LimitCount_Comment() {
    return Get(TextKey::PowerMode_LimitCount_Comment);
  }
  // The Power and Speed pairs mirror each other under separate keys, so an edit to the one usually
  // calls for a look at the other.
  static const std::string& PowerMode_State_Moving_Title() {
    return Get(TextKey::PowerMode_State_Moving_Title);
  }
  static const std::string& PowerMode_State_Moving_Comment() {
    return Get(TextKey::PowerMode_State_Moving_Comment);
  }
  static const std::string& SpeedMode_State_Moving_Title() {
    return Get(TextKey::SpeedMode_State_Moving_Title);
  }
  static const std::string& SpeedMode_State_Moving_Comment() {
    return Get(TextKey::SpeedMode_State_Moving_Comment);
  }
  // Like the other accessors, this returns an empty string if the loaded table lacks the key, so a
  // popup would still open but with a blank title.
  static const std::string& RewardAdOpeningAfterForceClose_Title() {
    return Get(TextKey::RewardAdOpeningAfterForceClose_Title);
  }
  static const std::string& RewardAdOpeningAfterForceClose_Comment() {
    return Get(TextKey::RewardAdOpeningAfterForceClose_Comment);
  }
  // The guide texts have a pair for each mode, separate from the State_Moving pairs above.
  static const std::string& PowerModeGuide_Title() { return Get(TextKey::PowerModeGuide_Title); }
  static const std::string& PowerModeGuide_Comment() {
    return Get(TextKey::PowerModeGuide_Comment);
  }
  static const std::string& SpeedModeGuide_Title() { return Get(TextKey::SpeedModeGuide_Title); }
  static const std::string& SpeedModeGuide_Comment() {
    return Get(TextKey::SpeedModeGuide_Comment);
  }
  // A different key pair from Network_NotReachable above. Changing the wording of one leaves the
  // other as it was, so check which of them a screen reads before editing a table.
  static const std::string& NotConnectionNetwork_Title() {
    return Get(TextKey::NotConnectionNetwork_Title);
  }
  static const std::string& NotConnectionNetwork_Comment() {
    return Get(TextKey::NotConnectionNetwork_Comment);
  }
  // The FCM and Update reward pairs do not share a text, even where the wording may be alike.
  static const std::string& FCM_RewardItem_Title() { return Get(TextKey::FCM_RewardItem_Title); }
  static const std::string& FCM_RewardItem_Comment() {
    return Get(TextKey::FCM_RewardItem_Comment);
  }
  static const std::string& Update_RewardItem_Title() {
    return Get(TextKey::Update_RewardItem_Title);
  }
  static const std::string& Update_RewardItem_Comment() {
    return Get(TextKey::Update_RewardItem_Comment);
  }
  static const std::string& Failed_RankingScore_Title() {
    return Get(TextKey::Failed_RankingScore_Title);
  }
  // Spelled exactly as the TextKey member is, so a rename has to cover the key, its table entries
  // and the callers together.
  static const std::string& Failed_RankingScore_Commnet() {
    return Get(TextKey::Failed_RankingScore_Commnet);
  }
  // Success, general failure and Firebase failure have a pair each. Choosing between them is left
  // to the code that handles the login result.
  static const std::string& Login_Success_Title() { return Get(TextKey::Login_Success_Title); }
  static const std::string& Login_Success_Comment() { return Get(TextKey::Login_Success_Comment); }
  static const std::string& Login_Failed_Title() { return Get(TextKey::Login_Failed_Title); }
  static const std::string& Login_Failed_Comment() { return Get(TextKey::Login_Failed_Comment); }
  static const std::string& Login_FirebaseAuthFailed_Title() {
    return Get(TextKey::Login_FirebaseAuthFailed_Title);
  }
  static const std::string& Login_FirebaseAuthFailed_Comment() {
    return Get(TextKey::Login_FirebaseAuthFailed_Comment);
  }
  static const std::string& Login_Title() { return Get(TextKey::Login_Title); }
  // Written with a small d, as its key is; the accessor names follow the keys letter by letter.
  static const std::string& Login_description() { return Get(TextKey::Login_description); }
  static const std::string& Expired_Ranking_Title() { return Get(TextKey::Expired_Ranking_Title); }
  static const std::string& Expired_Ranking_Comment() {
    return Get(TextKey::Expired_Ranking_Comment);
  }
  // The forced and the recommended update have separate pairs. The accessors only supply wording,
  // so whether an update can be skipped is decided by the caller.
  static const std::string& Force_Update_Title() { return Get(TextKey::Force_Update_Title); }
  static const std::string& Force_Update_Comment() { return Get(TextKey::Force_Update_Comment); }
  static const std::string& Recommended_Update_Title() {
    return Get(TextKey::Recommended_Update_Title);
  }
  static const std::string& Recommended_Update_Comment() {
    return Get(TextKey::Recommended_Update_Comment);
  }
  // The Btn_ keys are independent of the plain words above, such as Resume or Close, and can be
  // worded for a button without affecting other labels.
  static const std::string& Btn_Retry() { return Get(TextKey::Btn_Retry); }
  static const std::string& Btn_OK() { return Get(TextKey::Btn_OK); }
  static const std::string& Btn_AdView() { return Get(TextKey::Btn_AdView); }
  static const std::string& Btn_Revive() { return Get(TextKey::Btn_Revive); }
  // Written BackUp here but Backup in the result pairs below, so a text search for one spelling
  // with case matching misses the other.
  static const std::string& TitleScene_BackUp_Title() {
    return Get(TextKey::TitleScene_BackUp_Title);
  }
  static const std::string& BackupFail_Title() { return Get(TextKey::BackupFail_Title); }
  static const std::string& BackupFail_Comment() { return Get(TextKey::BackupFail_Comment); }
  static const std::string& BackupSuccess_Title() { return Get(TextKey::BackupSuccess_Title); }
  static const std::string& BackupSuccess_Comment() { return Get(TextKey::BackupSuccess_Comment); }
  // Logging out and already being signed out are reported with different pairs, so a caller has to
  // tell the two states apart first.
  static const std::string& LogOutSuccess_Title() { return Get(TextKey::LogOutSuccess_Title); }
  static const std::string& LogOutSuccess_Comment() { return Get(TextKey::LogOutSuccess_Comment); }
  static const std::string& StateIsSignOut_Title() { return Get(TextKey::StateIsSignOut_Title); }
  static const std::string& StateIsSignOut_Comment() {
    return Get(TextKey::StateIsSignOut_Comment);
  }
  static const std::string& NotSupported_Title() { return Get(TextKey::NotSupported_Title); }
  static const std::string& NotSupported_Comment() { return Get(TextKey::NotSupported_Comment); }
  // These titles come back as stored. If a table text carries "{0}" for a value, the caller has to
  // run it through Format.
  static const std::string& LoginPopup_BestScore_Title() {
    return Get(TextKey::LoginPopup_BestScore_Title);
  }
  static const std::string& LoginPopup_BackUpDate_Title() {
    return Get(TextKey::LoginPopup_BackUpDate_Title);
  }
  // Both provider labels can be read on every platform, as no platform condition applies here;
  // which button to show is up to the screen.
  static const std::string& Btn_GoogleLogin() { return Get(TextKey::Btn_GoogleLogin); }
  static const std::string& Btn_AppleLogin() { return Get(TextKey::Btn_AppleLogin); }
  static const std::string& MoreGamesPopup_Title() { return Get(TextKey::MoreGamesPopup_Title); }
  static const std::string& MoreGamesPopup_MoreBtnLabel() {
    return Get(TextKey::MoreGamesPopup_MoreBtnLabel);
  }
  // A label for the failed state with its own key, so it can be set in place of the content
  // without touching the popup's title.
  static const std::string& MoreGamesPopup_LoadFailLabel() {
    return Get(TextKey::MoreGamesPopup_LoadFailLabel);
  }
  // Nothing in these three accessors depends on the platform, so reading them elsewhere is
  // harmless but the caller must decide when they apply.
  static const std::string& IosIDFA_Title() { return Get(TextKey::IosIDFA_Title); }
  static const std::string& IosIDFA_Message() { return Get(TextKey::IosIDFA_Message); }
  static const std::string& IosIDFA_Next() { return Get(TextKey::IosIDFA_Next); }
  static const std::string& Btn_Ranking() { return Get(TextKey::Btn_Ranking); }
  // Subject and text are handed out as two strings, to be combined or passed on separately by the
  // caller.
  static const std::string& Share_Subject() { return Get(TextKey::Share_Subject); }
  static const std::string& Share_Text() { return Get(TextKey::Share_Text); }

 protected:
  // The loaders are protected so that TextSet::Initialize can run them while screens cannot. They
  // replace the common keys only and leave the recorded language alone.
  static void Initialize_Text_CommonText_Korean();
  static void Initialize_CommonText_English();
  // Records the language without loading anything, so it belongs after both loaders; calling it
  // earlier would hide reads of texts not yet written.
  static void set_loaded_language(Language language);

 private:
  // Private, so TextSet cannot write common keys through it. TextSet has a Fill and a Set of its
  // own under the same names, which hide these.
  static void Fill(std::span<const TextEntry> entries, Language language);
  static void Set(TextKey key, std::string text);
};

// Adds the game's keys to the inherited common ones. Both classes share one store, and a key
// belongs to exactly one of them: the writer of the other class refuses it with a logged error.
class TextSet : public TextSet_Common {
 public:
  // Korean texts for Korean, English for every other language. The
  // application calls it once at start, before any screen is set up.
  static void Initialize(Language language);

  // A separate key from the common PlaySkip, which carries a placeholder in its text.
  static const std::string& Skip() { return Get(TextKey::Skip); }
  static const std::string& Setting() { return Get(TextKey::Setting); }
  static const std::string& Sound() { return Get(TextKey::Sound); }
  static const std::string& ContactPoint() { return Get(TextKey::ContactPoint); }
  static const std::string& DarkModeTitle() { return Get(TextKey::DarkModeTitle); }
  static const std::string& PolicyTitle() { return Get(TextKey::PolicyTitle); }
  // On and Off are bare state words, so a screen pairs them with a heading such as Sound or
  // DarkModeTitle itself.
  static const std::string& On() { return Get(TextKey::On); }
  static const std::string& Off() { return Get(TextKey::Off); }
  // The steps are single keys and not a list. A sixth step needs a new key, an entry in each
  // language's game table and another accessor.
  static const std::string& HowToPlay_1() { return Get(TextKey::HowToPlay_1); }
  static const std::string& HowToPlay_2() { return Get(TextKey::HowToPlay_2); }
  static const std::string& HowToPlay_3() { return Get(TextKey::HowToPlay_3); }
  static const std::string& HowToPlay_4() { return Get(TextKey::HowToPlay_4); }
  static const std::string& HowToPlay_5() { return Get(TextKey::HowToPlay_5); }
  // Distinct from the common Force_Update and Recommended_Update texts, so an edit there does not
  // show up here.
  static const std::string& MarketUpdateDesc() { return Get(TextKey::MarketUpdateDesc); }
  static const std::string& MarketUpdateYes() { return Get(TextKey::MarketUpdateYes); }
  // The consent question takes four keys: title, description and the two answers. They do not fall
  // back to the common Yes and No when missing.
  static const std::string& ConsentTitle() { return Get(TextKey::ConsentTitle); }
  static const std::string& ConsentDesc() { return Get(TextKey::ConsentDesc); }
  static const std::string& ConsentYes() { return Get(TextKey::ConsentYes); }
  static const std::string& ConsentNo() { return Get(TextKey::ConsentNo); }

 private:
  // Private because loading the game's keys alone would leave the common ones empty or in the
  // former language; Initialize runs both halves.
  static void Initialize_Text_Korean();
  static void Initialize_Text_English();
  // Works on the keys that are not common, so it can run after the common loader without erasing
  // its result.
  static void Fill(std::span<const TextEntry> entries, Language language);
  static void Set(TextKey key, std::string text);
};

}  // namespace zintara

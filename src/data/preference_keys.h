#pragma once
// The keys of the key-value preference store and of the remote
// configuration. Several constant names differ from their key strings; the
// strings are what is stored and must not change.

#include <array>
#include <string_view>

namespace zintara {

class PreferenceKey_Config {
 public:
  static constexpr std::string_view AdRewardPowerModeTurn = "AdRewardPowerModeTurn";
  static constexpr std::string_view ActivePowerMode = "ActivePowerMode";
  static constexpr std::string_view AdRewardSpeedModeTurn = "AdSpeedTurn";
  static constexpr std::string_view ActiveSpeedMode = "AdReward";
  static constexpr std::string_view ExpiredSmartShopNoticeSkipData =
      "ExpiredSmartShopNoticeSkipDate";
  static constexpr std::string_view FCMRewardCount = "FCMRewardCount";
  static constexpr std::string_view SmartShopRewardExpiredDate = "SmartShopRewardExpiredDate";
  static constexpr std::string_view ReviveCount = "ReviveCount";
  static constexpr std::string_view UpdateFirstOpen = "UpdateFirstOpen";
  static constexpr std::string_view BackupUpdateDateTime = "BackupUpdateDateTime";
  static constexpr std::string_view StartRankingScore = "StartRankingScore";
  static constexpr std::string_view EndRankingScore = "EndRankingScore";
  static constexpr std::string_view StartRankingScore_Success = "StartRankingScore_Success";
  static constexpr std::string_view TodayClose = "TodayClose";
  static constexpr std::string_view TodayCloseTime = "TodayCloseTime";
};

class RemoteConfigKey {
 public:
  static constexpr std::string_view IsReviveFeature = "IsReviveFeature";
  static constexpr std::string_view IsBackupFeature = "IsBackUpFeature";
  static constexpr std::string_view MoreGames = "MoreGames";
};

// What a preference key holds; dates are texts in the platform's date form.
enum class PreferenceKind { integer, text, date_text };

struct PreferenceKeyInfo {
  std::string_view key;
  PreferenceKind kind;
  int int_default;  // integers: the default every reader passes
};

// Every key the game uses, with its type (tools list and check them).
inline constexpr std::array<PreferenceKeyInfo, 15> kPreferenceKeys{{
    {PreferenceKey_Config::ActiveSpeedMode, PreferenceKind::integer, 0},
    {PreferenceKey_Config::ActivePowerMode, PreferenceKind::integer, 0},
    {PreferenceKey_Config::AdRewardSpeedModeTurn, PreferenceKind::integer, 0},
    {PreferenceKey_Config::AdRewardPowerModeTurn, PreferenceKind::integer, 0},
    {PreferenceKey_Config::ReviveCount, PreferenceKind::integer, 0},
    {PreferenceKey_Config::UpdateFirstOpen, PreferenceKind::integer, 0},
    {PreferenceKey_Config::FCMRewardCount, PreferenceKind::integer, 0},
    {PreferenceKey_Config::SmartShopRewardExpiredDate, PreferenceKind::date_text, 0},
    {PreferenceKey_Config::ExpiredSmartShopNoticeSkipData, PreferenceKind::date_text, 0},
    {PreferenceKey_Config::BackupUpdateDateTime, PreferenceKind::date_text, 0},
    {PreferenceKey_Config::StartRankingScore, PreferenceKind::integer, 0},
    {PreferenceKey_Config::EndRankingScore, PreferenceKind::integer, 0},
    {PreferenceKey_Config::StartRankingScore_Success, PreferenceKind::integer, 0},
    {PreferenceKey_Config::TodayClose, PreferenceKind::text, 0},
    {PreferenceKey_Config::TodayCloseTime, PreferenceKind::date_text, 0},
}};

// The entry of `key`, or null for a key the game does not use.
constexpr const PreferenceKeyInfo* find_preference_key(std::string_view key) {
  for (const auto& info : kPreferenceKeys) {
    if (info.key == key) return &info;
  }
  return nullptr;
}

}  // namespace zintara

#pragma once
// The five records of the user data store, one file each. Plain classes with
// public fields; `SaveData` is their empty base. Each record knows its class
// name (written into its file) and its file name.

#include <memory>

#include "data/game_status.h"
#include "platform/date_time.h"

namespace zintara {

struct SaveData {};

struct SaveData_Progress : SaveData {
  static constexpr const char* kClassName = "SaveData_Progress";
  static constexpr const char* kFileName = "d1";

  int _score_Best = 0;
};

struct SaveData_Setting : SaveData {
  static constexpr const char* kClassName = "SaveData_Setting";
  static constexpr const char* kFileName = "d2";

  // A new record's values; the loader's defaults for a missing or unreadable
  // file differ in `_showContactPoint_Selected` (see UserData).
  bool _tutorialPlayed = false;
  bool _onSound = true;
  bool _showRequestRating = true;
  bool _showContactPoint = true;
  bool _showContactPoint_Selected = false;
  bool _onDarkMode = false;
};

struct SaveData_PromoCondition : SaveData {
  static constexpr const char* kClassName = "SaveData_PromoCondition";
  static constexpr const char* kFileName = "PromoCondition";

  int _playCount = 0;
  bool _isRated = false;
  bool _isFacebookVisited = false;
  // Both default to the moment the record is created.
  platform::DateTime _expiredTime_RequestRate = platform::now();
  platform::DateTime _expiredTime_RequestFacebookVisit = _expiredTime_RequestRate;
};

struct SaveData_GameStatus : SaveData {
  static constexpr const char* kClassName = "SaveData_GameStatus";
  static constexpr const char* kFileName = "g";

  std::shared_ptr<GameStatus> _status;  // none: no running game
};

struct SaveData_AC : SaveData {
  static constexpr const char* kClassName = "SaveData_AC";
  static constexpr const char* kFileName = "ac";

  float _elapsedTime = 0;  // seconds
};

}  // namespace zintara

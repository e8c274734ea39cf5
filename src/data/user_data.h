#pragma once
// The player's persistent data: best score, settings, promotion counters,
// the running game and an elapsed-time counter, in five record files.
//
// A static facade. `Initialize` loads all five records once; from then on
// the records in memory are the authoritative copy: every property reads
// from them, and every property write updates the record and rewrites that
// record's whole file at once (crash-safe: the file holds the old or the new
// record, never a half), unless the file still holds exactly those bytes as
// the store last read or wrote them. A write that fails is logged and the value in
// memory stands for the rest of the run.
//
// A file that exists but does not load is logged, its record takes its
// defaults, and its bytes are copied to "<file>.corrupt" (".corrupt.1" …
// when that name holds other bytes) before the next write replaces it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save_data.h"

namespace zintara {

class UserData {
 public:
  // Loads from AppConfig's `SaveDataPath_Internal`.
  static void Initialize();
  // Loads from `save_data_path` (a directory; "/" is added when missing).
  // Calling it again drops the records in memory and loads afresh.
  static void Initialize(std::string save_data_path);
  static bool initialized();

  static int Score_Best();
  static void set_Score_Best(int value);
  static bool IsTutorialCleared();
  static void set_IsTutorialCleared(bool value);
  static bool OnSound();
  static void set_OnSound(bool value);
  static bool ShowContactPoint();
  static void set_ShowContactPoint(bool value);
  static bool ShowContactPoint_Selected();
  static void set_ShowContactPoint_Selected(bool value);
  static bool OnDarkMode();
  static void set_OnDarkMode(bool value);
  static int PlayCount();
  static void set_PlayCount(int value);
  static bool IsRated();
  static void set_IsRated(bool value);
  static bool IsFacebookVisited();
  static void set_IsFacebookVisited(bool value);
  static platform::DateTime ExpiredTime_RequestRate();
  static void set_ExpiredTime_RequestRate(platform::DateTime value);
  static platform::DateTime ExpiredTime_RequestFacebookVisit();
  static void set_ExpiredTime_RequestFacebookVisit(platform::DateTime value);
  // The live snapshot itself, not a copy: a write stores it as it is at that
  // moment; later changes reach the file with the next write. None (null)
  // means no running game and is stored as such.
  static std::shared_ptr<zintara::GameStatus> GameStatus();
  static void set_GameStatus(std::shared_ptr<zintara::GameStatus> value);
  static float AC_ElapsedTime();
  static void set_AC_ElapsedTime(float value);

  // The loaded records, read-only (tools, tests).
  static const SaveData_Progress& progress();
  static const SaveData_Setting& setting();
  static const SaveData_PromoCondition& promoCondition();
  static const SaveData_GameStatus& gameStatus();
  static const SaveData_AC& ac();

  static const std::string& save_data_path();
  // Whether the last property write reached its file.
  static bool last_save_succeeded();

 private:
  struct State;
  static State& state();

  static std::string& BuildPath(const char* class_name);
  template <class T>
  static T Load();
  static SaveData_Setting LoadSetting();
  template <class T>
  static void Save(const T& data);
  static void remember_on_disk(const char* class_name, const std::string& file,
                               std::vector<std::uint8_t> bytes);
};

}  // namespace zintara

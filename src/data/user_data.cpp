/*
 * Keeps the player's persistent data as five records in memory, each backed by one file in the
 * data directory. Initialize resets the shared State and loads the records, putting defaults in
 * place of what is missing or unreadable. Getters then read memory alone; a setter changes one
 * field and hands its whole record to Save, which encodes it and replaces the file unless the disk
 * already holds the same bytes. A failed save leaves the new value in memory, and
 * last_save_succeeded tells the outcome.
 */
#include "data/user_data.h"

#include <spdlog/spdlog.h>

#include <map>
#include <optional>

#include "data/app_config.h"
#include "data/record_codec.h"
#include "platform/atomic_file.h"
#include "platform/data_directory.h"

namespace zintara {
namespace {

// Records are a few kilobytes at most; anything far larger is not one.
constexpr std::size_t kMaxRecordBytes = 256 * 1024;
// Counts the plain name too: ".corrupt", then ".corrupt.1" to ".corrupt.9".
constexpr int kMaxCorruptCopies = 10;

// Keeps the bytes of a file that did not load, so a later write over it
// loses nothing: "<file>.corrupt", or the first free ".corrupt.N".
void keep_corrupt_copy(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  for (int n = 0; n < kMaxCorruptCopies; ++n) {
    auto copy = file;
    copy += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    auto existing = platform::read_file(copy, kMaxRecordBytes);
    // The same bytes are kept already, as when a bad file is met again at the next launch.
    if (existing.status == platform::FileRead::Status::ok && existing.bytes == bytes) return;
    if (existing.status != platform::FileRead::Status::missing) continue;
    if (platform::write_file_atomic(copy, bytes)) {
      spdlog::warn("The unreadable file is kept as \"{}\"", copy.string());
    }
    return;
  }
  spdlog::warn("Too many kept copies of \"{}\"; this one is not kept", file.string());
}

// What a record's file held when it was last read or written: a write of the
// very same bytes over the very same file is left out (the title page clears
// an already empty running game at every launch), while a file changed or
// removed behind the store's back is written again.
struct OnDisk {
  std::vector<std::uint8_t> bytes;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
};

// Takes the bytes just read or written and adds the file's size and time. None if the file cannot
// be examined or its size differs, which makes the next save write.
std::optional<OnDisk> on_disk(const std::filesystem::path& file, std::vector<std::uint8_t> bytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size != bytes.size()) return std::nullopt;
  const auto modified = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return OnDisk{std::move(bytes), size, modified};
}

// Compares the bytes with the remembered ones, not with the file, and relies on size and
// modification time to notice an outside change. A file that cannot be examined counts as changed.
bool still_on_disk(const std::filesystem::path& file, const OnDisk& known,
                   const std::vector<std::uint8_t>& bytes) {
  if (bytes != known.bytes) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size != known.size) return false;
  const auto modified = std::filesystem::last_write_time(file, ec);
  return !ec && modified == known.modified;
}

}  // namespace

struct UserData::State {
  bool initialized = false;
  std::string path;  // ends in "/"
  std::map<std::string, std::string> _fileName_Dic;
  std::string _strBuilder;
  bool last_save_ok = true;
  std::map<std::string, OnDisk> on_disk;  // by class name

  SaveData_Progress _progress;
  SaveData_Setting _setting;
  SaveData_PromoCondition _promoCondition;
  SaveData_GameStatus _gameStatus;
  SaveData_AC _ac;
};

// Built on first use, so getters called before Initialize see the records' own defaults.
UserData::State& UserData::state() {
  static State s;
  return s;
}

void UserData::Initialize() {
  Initialize(AppConfig::SaveDataPath_Internal());
}

void UserData::Initialize(std::string save_data_path) {
  State& s = state();
  // Starts afresh: the records, remembered file contents and save result of an earlier Initialize
  // are dropped.
  s = State{};
  if (save_data_path.empty()) {
    spdlog::error("UserData: no data directory; nothing will be saved");
  } else if (save_data_path.back() != '/') {
    // BuildPath joins by plain appending: "/data" becomes "/data/", then "/data/d1".
    save_data_path += '/';
  }
  s.path = std::move(save_data_path);
  // Has to be filled before the first Load, because BuildPath looks names up with at(), which
  // throws for an unknown one.
  s._fileName_Dic = {{SaveData_Progress::kClassName, SaveData_Progress::kFileName},
                     {SaveData_Setting::kClassName, SaveData_Setting::kFileName},
                     {SaveData_PromoCondition::kClassName, SaveData_PromoCondition::kFileName},
                     {SaveData_GameStatus::kClassName, SaveData_GameStatus::kFileName},
                     {SaveData_AC::kClassName, SaveData_AC::kFileName}};
  if (!s.path.empty()) platform::remove_stale_temp_files(s.path);
  s._progress = Load<SaveData_Progress>();
  s._setting = LoadSetting();
  s._promoCondition = Load<SaveData_PromoCondition>();
  s._gameStatus = Load<SaveData_GameStatus>();
  s._ac = Load<SaveData_AC>();
  s.initialized = true;
}

void UserData::remember_on_disk(const char* class_name, const std::string& file,
                                std::vector<std::uint8_t> bytes) {
  if (auto known = on_disk(file, std::move(bytes)))
    state().on_disk[class_name] = std::move(*known);
  else
    state().on_disk.erase(class_name);
}

bool UserData::initialized() {
  return state().initialized;
}

// The result refers to a shared buffer that the next call overwrites; the callers here copy it
// into a path at once.
std::string& UserData::BuildPath(const char* class_name) {
  State& s = state();
  s._strBuilder.clear();
  s._strBuilder += s.path;
  s._strBuilder += s._fileName_Dic.at(class_name);
  return s._strBuilder;
}

// A missing file is normal, as on a first run, and gives the defaults without a log line. A read
// failure is logged and nothing is copied aside; only a file that was read and then refused by the
// decoder is kept as a copy.
template <class T>
T UserData::Load() {
  if (state().path.empty()) return T{};
  const std::filesystem::path file = BuildPath(T::kClassName);
  auto read = platform::read_file(file, kMaxRecordBytes);
  if (read.status == platform::FileRead::Status::missing) return T{};
  if (read.status == platform::FileRead::Status::failed) {
    spdlog::error("Cannot read \"{}\": {}; using the defaults", file.string(), read.error);
    return T{};
  }
  try {
    T record = decode_record<T>(read.bytes);
    // Remembered only after decoding has succeeded, so defaults saved over a refused file are not
    // skipped.
    remember_on_disk(T::kClassName, file.string(), std::move(read.bytes));
    return record;
  } catch (const std::exception& e) {
    spdlog::error("Cannot load \"{}\": {}; using the defaults", file.string(), e.what());
    keep_corrupt_copy(file, read.bytes);
    return T{};
  }
}

SaveData_Setting UserData::LoadSetting() {
  // Missing or unreadable: the contact point has counted as chosen.
  SaveData_Setting fallback;
  fallback._showContactPoint_Selected = true;
  if (state().path.empty()) return fallback;
  const std::filesystem::path file = BuildPath(SaveData_Setting::kClassName);
  auto read = platform::read_file(file, kMaxRecordBytes);
  if (read.status == platform::FileRead::Status::missing) return fallback;
  if (read.status == platform::FileRead::Status::failed) {
    spdlog::error("Cannot read \"{}\": {}; using the defaults", file.string(), read.error);
    return fallback;
  }
  try {
    // A file without `_showContactPoint_Selected` decodes it as false and so takes the adjustment
    // below; the adjusted value reaches the disk with the next settings save.
    auto r = decode_record<SaveData_Setting>(read.bytes);
    remember_on_disk(SaveData_Setting::kClassName, file.string(), std::move(read.bytes));
    // Until the settings popup has been closed once, the contact point is on
    // whatever the file says; the file is not rewritten for it.
    if (!r._showContactPoint_Selected) r._showContactPoint = true;
    return r;
  } catch (const std::exception& e) {
    spdlog::error("Cannot load \"{}\": {}; using the defaults", file.string(), e.what());
    keep_corrupt_copy(file, read.bytes);
    return fallback;
  }
}

template <class T>
void UserData::Save(const T& data) {
  State& s = state();
  // Assumed failed until proved otherwise, so early returns and exceptions need not set it.
  s.last_save_ok = false;
  if (!s.initialized || s.path.empty()) {
    spdlog::error("UserData: {} changed before a data directory was set; not saved", T::kClassName);
    return;
  }
  const std::filesystem::path file = BuildPath(T::kClassName);
  try {
    if (!platform::ensure_directory(file.parent_path())) {
      spdlog::error("Saving \"{}\" failed; the value holds for this run only", file.string());
      return;
    }
    std::vector<std::uint8_t> bytes = encode_record(data);
    if (auto known = s.on_disk.find(T::kClassName);
        known != s.on_disk.end() && still_on_disk(file, known->second, bytes)) {
      s.last_save_ok = true;
      return;
    }
    // Forgotten before the write: if that fails, the file's state is uncertain and the next save
    // must try again.
    s.on_disk.erase(T::kClassName);
    s.last_save_ok = platform::write_file_atomic(file, bytes);
    if (s.last_save_ok) remember_on_disk(T::kClassName, file.string(), std::move(bytes));
    if (!s.last_save_ok) {
      spdlog::error("Saving \"{}\" failed; the value holds for this run only", file.string());
    }
  } catch (const std::exception& e) {
    spdlog::error("Saving \"{}\" failed: {}; the value holds for this run only", file.string(),
                  e.what());
  }
}

int UserData::Score_Best() {
  return state()._progress._score_Best;
}
// `value` replaces the old best without a comparison, so the caller decides whether it is one. It
// must not be negative, or the decoder refuses the record at the next launch.
void UserData::set_Score_Best(int value) {
  state()._progress._score_Best = value;
  Save(state()._progress);
}

bool UserData::IsTutorialCleared() {
  return state()._setting._tutorialPlayed;
}
void UserData::set_IsTutorialCleared(bool value) {
  state()._setting._tutorialPlayed = value;
  Save(state()._setting);
}

bool UserData::OnSound() {
  return state()._setting._onSound;
}
void UserData::set_OnSound(bool value) {
  state()._setting._onSound = value;
  Save(state()._setting);
}

bool UserData::ShowContactPoint() {
  return state()._setting._showContactPoint;
}
void UserData::set_ShowContactPoint(bool value) {
  state()._setting._showContactPoint = value;
  Save(state()._setting);
}

bool UserData::ShowContactPoint_Selected() {
  return state()._setting._showContactPoint_Selected;
}
// While this is false, LoadSetting turns the contact point back on at each launch, so a choice to
// hide it lasts only once this is set.
void UserData::set_ShowContactPoint_Selected(bool value) {
  state()._setting._showContactPoint_Selected = value;
  Save(state()._setting);
}

bool UserData::OnDarkMode() {
  return state()._setting._onDarkMode;
}
void UserData::set_OnDarkMode(bool value) {
  state()._setting._onDarkMode = value;
  Save(state()._setting);
}

int UserData::PlayCount() {
  return state()._promoCondition._playCount;
}
void UserData::set_PlayCount(int value) {
  state()._promoCondition._playCount = value;
  Save(state()._promoCondition);
}

bool UserData::IsRated() {
  return state()._promoCondition._isRated;
}
void UserData::set_IsRated(bool value) {
  state()._promoCondition._isRated = value;
  Save(state()._promoCondition);
}

bool UserData::IsFacebookVisited() {
  return state()._promoCondition._isFacebookVisited;
}
void UserData::set_IsFacebookVisited(bool value) {
  state()._promoCondition._isFacebookVisited = value;
  Save(state()._promoCondition);
}

// Without a saved file the default is the moment of loading, so it moves forward at each launch
// until some setter saves this record.
platform::DateTime UserData::ExpiredTime_RequestRate() {
  return state()._promoCondition._expiredTime_RequestRate;
}
void UserData::set_ExpiredTime_RequestRate(platform::DateTime value) {
  state()._promoCondition._expiredTime_RequestRate = value;
  Save(state()._promoCondition);
}

platform::DateTime UserData::ExpiredTime_RequestFacebookVisit() {
  return state()._promoCondition._expiredTime_RequestFacebookVisit;
}
void UserData::set_ExpiredTime_RequestFacebookVisit(platform::DateTime value) {
  state()._promoCondition._expiredTime_RequestFacebookVisit = value;
  Save(state()._promoCondition);
}

// Shares the running game with the caller: edits made through the pointer show here at once but
// reach the file only through set_GameStatus.
std::shared_ptr<zintara::GameStatus> UserData::GameStatus() {
  return state()._gameStatus._status;
}
// Null means no running game. Passing the same pointer again after edits works, since Save encodes
// the current contents and compares bytes, not pointers.
void UserData::set_GameStatus(std::shared_ptr<zintara::GameStatus> value) {
  state()._gameStatus._status = std::move(value);
  Save(state()._gameStatus);
}

float UserData::AC_ElapsedTime() {
  return state()._ac._elapsedTime;
}
void UserData::set_AC_ElapsedTime(float value) {
  state()._ac._elapsedTime = value;
  Save(state()._ac);
}

// The references stay valid for the whole run, but a new Initialize replaces the values behind
// them.
const SaveData_Progress& UserData::progress() {
  return state()._progress;
}
const SaveData_Setting& UserData::setting() {
  return state()._setting;
}
const SaveData_PromoCondition& UserData::promoCondition() {
  return state()._promoCondition;
}
const SaveData_GameStatus& UserData::gameStatus() {
  return state()._gameStatus;
}
const SaveData_AC& UserData::ac() {
  return state()._ac;
}

const std::string& UserData::save_data_path() {
  return state().path;
}
// Speaks for the latest save alone; true after Initialize, before any save.
bool UserData::last_save_succeeded() {
  return state().last_save_ok;
}

}  // namespace zintara

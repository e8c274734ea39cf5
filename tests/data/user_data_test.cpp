/*
 * Exercises a store with static state that keeps the game's data in five record files (d1, d2,
 * PromoCondition, g and ac) under one directory. Each test starts on its own temporary directory,
 * changes values through the setters, then initializes the store again so that the getters answer
 * from disk, as after a restart. Because the state is static, it would carry over from test to
 * test if the fixture did not initialize it first. Where the disk format or damage matters, tests
 * bypass the store and read or write the files directly with the record codec.
 */
#include "data/user_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/play_limits.h"
#include "data/record_codec.h"
#include "platform/atomic_file.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara {
namespace {

using testing::LogCapture;
using testing::TempDir;

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& p) {
  return platform::read_file(p, 1 << 20).bytes;
}

void write_bytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
  // ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling test
  // is marked failed but goes on.
  ASSERT_TRUE(platform::write_file_atomic(p, b));
}

class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override { UserData::Initialize(dir.path().string()); }
  // Stands in for a process restart: what is in memory gives way to what the files hold.
  void relaunch() { UserData::Initialize(dir.path().string()); }
  std::filesystem::path file(const char* name) const { return dir / name; }

  // GoogleTest builds a new fixture object for each test, and members are built before SetUp runs,
  // so the path is ready when the store is initialized.
  TempDir dir;
};

TEST_F(UserDataTest, AFirstLaunchReadsEveryDefaultAndCreatesNoFile) {
  EXPECT_EQ(UserData::Score_Best(), 0);
  EXPECT_TRUE(UserData::OnSound());
  EXPECT_TRUE(UserData::ShowContactPoint());
  EXPECT_TRUE(UserData::ShowContactPoint_Selected());
  EXPECT_FALSE(UserData::OnDarkMode());
  EXPECT_FALSE(UserData::IsTutorialCleared());
  EXPECT_TRUE(UserData::setting()._showRequestRating);
  EXPECT_EQ(UserData::PlayCount(), 0);
  EXPECT_FALSE(UserData::GameStatus());
  EXPECT_EQ(UserData::AC_ElapsedTime(), 0);
  // Checked after the getters above, so a getter that saved its default would be caught too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(UserDataTest, EachWriteRewritesOnlyItsOwnRecord) {
  UserData::set_Score_Best(357);
  EXPECT_TRUE(std::filesystem::exists(file("d1")));
  EXPECT_FALSE(std::filesystem::exists(file("d2")));
  UserData::set_OnSound(false);
  const auto d1 = file_bytes(file("d1"));
  // Decoding the file, rather than asking the getter, proves what reached the disk. Setting one
  // field stores its whole record, so the untouched fields are there as well.
  auto setting = decode_record<SaveData_Setting>(file_bytes(file("d2")));
  EXPECT_FALSE(setting._onSound);
  EXPECT_TRUE(setting._showContactPoint_Selected) << "all six fields, with the loader's defaults";
  EXPECT_TRUE(setting._showRequestRating);
  EXPECT_EQ(file_bytes(file("d1")), d1);
  for (const char* other : {"PromoCondition", "g", "ac"}) {
    EXPECT_FALSE(std::filesystem::exists(file(other))) << other;
  }
}

TEST_F(UserDataTest, EveryPropertySurvivesARelaunch) {
  const platform::DateTime rate{std::chrono::seconds{1700000000}};
  // One day (86400 seconds) after the other time, so mixing up the two stored times would show.
  const platform::DateTime visit{std::chrono::seconds{1700086400}};
  UserData::set_Score_Best(42);
  UserData::set_IsTutorialCleared(true);
  UserData::set_OnSound(false);
  UserData::set_ShowContactPoint(false);
  // Needed for the false on the line before to survive: while this flag is false, loading turns
  // the contact point back on.
  UserData::set_ShowContactPoint_Selected(true);
  UserData::set_OnDarkMode(true);
  UserData::set_PlayCount(11);
  UserData::set_IsRated(true);
  UserData::set_IsFacebookVisited(true);
  UserData::set_ExpiredTime_RequestRate(rate);
  UserData::set_ExpiredTime_RequestFacebookVisit(visit);
  // 99.5 has an exact binary form, so the comparison after the relaunch can be for equality.
  UserData::set_AC_ElapsedTime(99.5f);
  relaunch();
  EXPECT_EQ(UserData::Score_Best(), 42);
  EXPECT_TRUE(UserData::IsTutorialCleared());
  EXPECT_FALSE(UserData::OnSound());
  EXPECT_FALSE(UserData::ShowContactPoint()) << "chosen once, the stored choice holds";
  EXPECT_TRUE(UserData::OnDarkMode());
  EXPECT_EQ(UserData::PlayCount(), 11);
  EXPECT_TRUE(UserData::IsRated());
  EXPECT_TRUE(UserData::IsFacebookVisited());
  EXPECT_EQ(UserData::ExpiredTime_RequestRate(), rate);
  EXPECT_EQ(UserData::ExpiredTime_RequestFacebookVisit(), visit);
  EXPECT_EQ(UserData::AC_ElapsedTime(), 99.5f);
}

TEST_F(UserDataTest, TheContactPointCountsAsOnUntilTheSettingsWereClosedOnce) {
  SaveData_Setting stored;
  stored._showContactPoint = false;
  stored._showContactPoint_Selected = false;
  // Written past the store, which was initialized on an empty directory and sees this record only
  // at the relaunch.
  write_bytes(file("d2"), encode_record(stored));
  const auto before = file_bytes(file("d2"));
  relaunch();
  EXPECT_TRUE(UserData::ShowContactPoint());
  EXPECT_EQ(file_bytes(file("d2")), before) << "the upgrade is in memory only";
}

// The setter keeps the caller's pointer but encodes the status at once. Turn 3 goes to disk, the
// later change to 4 stays in memory, and the relaunch builds a separate object that says 3 again.
TEST_F(UserDataTest, TheGameStatusIsTheLiveSnapshotStoredAsItIsAtTheWrite) {
  auto live = std::make_shared<GameStatus>();
  live->_currentTurn = 3;
  live->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{2, 8, 3}));
  UserData::set_GameStatus(live);
  EXPECT_EQ(UserData::GameStatus(), live) << "a reference, not a copy";
  live->_currentTurn = 4;  // not saved until the next write
  relaunch();
  ASSERT_TRUE(UserData::GameStatus());
  EXPECT_EQ(UserData::GameStatus()->_currentTurn, 3);
  EXPECT_EQ(UserData::GameStatus()->_brickData_List->size(), 1u);

  // Clearing the game stores a record without a status instead of deleting the file, and that
  // record reads back as null.
  UserData::set_GameStatus(nullptr);
  EXPECT_TRUE(std::filesystem::exists(file("g")));
  relaunch();
  EXPECT_FALSE(UserData::GameStatus());
}

// The title page clears the running game at every launch: over a file that
// already says so, nothing is written (no sync on the way to the first
// frame). A file changed or removed meanwhile is written again.
TEST_F(UserDataTest, AWriteOfWhatTheFileHoldsIsLeftOutUnlessTheFileChanged) {
  UserData::set_GameStatus(nullptr);
  const auto cleared = file_bytes(file("g"));
  // Guards the comparisons below, which would prove nothing if the cleared record had no bytes.
  ASSERT_FALSE(cleared.empty());
  // Every write makes a new file and renames it over the old one.
  const auto inode = [&] {
    // The inode tells a rewrite with equal bytes from no write at all, which comparing contents
    // cannot. The old file still exists while its replacement is made, so the two numbers differ.
    // 0 stands for no file.
    struct stat st {};
    return ::stat(file("g").c_str(), &st) == 0 ? st.st_ino : 0;
  };
  // The store can know the file's content in two ways, by having written it or by having read it
  // at launch; the write must be left out in both.
  for (bool relaunched : {false, true}) {
    SCOPED_TRACE(relaunched ? "read at launch" : "written in this run");
    // Taken before the relaunch, so a write made while loading would be noticed too.
    const auto before = inode();
    if (relaunched) relaunch();
    UserData::set_GameStatus(nullptr);
    // A write that is left out still counts as a successful save.
    EXPECT_TRUE(UserData::last_save_succeeded());
    EXPECT_EQ(inode(), before) << "the same bytes were written again";
  }

  // Another program wrote the file behind the store's back.
  auto other = std::make_shared<GameStatus>();
  other->_currentTurn = 9;
  SaveData_GameStatus record;
  record._status = other;
  write_bytes(file("g"), encode_record(record));
  // In memory the status is null already, so a check against memory alone would skip this write
  // and leave turn 9 on disk.
  UserData::set_GameStatus(nullptr);
  EXPECT_EQ(file_bytes(file("g")), cleared);

  std::filesystem::remove(file("g"));
  UserData::set_GameStatus(nullptr);
  EXPECT_EQ(file_bytes(file("g")), cleared);

  // A real change is written, and written again when it changes back.
  auto live = std::make_shared<GameStatus>();
  live->_currentTurn = 2;
  UserData::set_GameStatus(live);
  EXPECT_NE(file_bytes(file("g")), cleared);
  UserData::set_GameStatus(nullptr);
  EXPECT_EQ(file_bytes(file("g")), cleared);
}

// Each bad file is logged, gives its record's defaults, stays where it is
// until that record is written, and leaves a copy of its bytes.
TEST_F(UserDataTest, ABadFileGivesDefaultsAndIsNeverLost) {
  SaveData_Progress good;
  good._score_Best = 80;
  const auto valid = encode_record(good);
  // From crudest to subtlest: no bytes, the first half of a valid record, bytes that are no
  // record, and well-formed CBOR naming another class. In the last, a loader that ignored the
  // class name would report a best score of 3 instead of 0.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> bad = {
      {"empty", {}},
      {"truncated", {valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2)}},
      {"random", {0x9f, 0x13, 0xff, 0x00, 0x42, 0x7b, 0x88}},
      {"wrong class",
       nlohmann::json::to_cbor({{"class", "SaveData_Other"}, {"fields", {{"_score_Best", 3}}}})},
  };
  for (const auto& [what, bytes] : bad) {
    SCOPED_TRACE(what);
    // Removes the directory itself along with the copies left by the case before, so it has to be
    // made again before anything is written.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    for (const char* name : {"d1", "d2", "PromoCondition", "g", "ac"})
      write_bytes(file(name), bytes);
    // Must exist before the relaunch, since loading is what logs the message.
    LogCapture log;
    relaunch();
    EXPECT_TRUE(log.contains("Cannot load")) << log.text();
    EXPECT_EQ(UserData::Score_Best(), 0);
    EXPECT_TRUE(UserData::OnSound());
    EXPECT_TRUE(UserData::ShowContactPoint_Selected()) << "the unreadable-file default";
    EXPECT_FALSE(UserData::GameStatus()) << "no running game: the title page is shown";
    EXPECT_EQ(UserData::AC_ElapsedTime(), 0);
    for (const char* name : {"d1", "d2", "PromoCondition", "g", "ac"}) {
      EXPECT_EQ(file_bytes(file(name)), bytes) << name << " must stay until written";
      auto copy = file(name);
      // Appends to the file name, giving d1.corrupt; the / operator would have made a path below
      // d1.
      copy += ".corrupt";
      EXPECT_EQ(file_bytes(copy), bytes) << name;
    }
    relaunch();  // the same bad bytes are not copied twice
    EXPECT_FALSE(std::filesystem::exists(file("d1.corrupt.1")));
    // Writing replaces the damaged d1, so the next launch reads 5 from it while the other four
    // files are still bad.
    UserData::set_Score_Best(5);
    relaunch();
    EXPECT_EQ(UserData::Score_Best(), 5);
  }
}

// A record that decodes but holds what the game cannot reach is as damaged
// as one that does not decode; the values at the limits still load.
TEST_F(UserDataTest, ImpossibleValuesMakeTheRecordDamaged) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // The best score goes into d1 and the other numbers into g. Each record has its own flag because
  // damage in one must not cost the player the other.
  struct Case {
    const char* what;
    int best, turn, score, hp;
    bool best_loads, game_loads;
  };
  // In the first row -5 is refused and the best score reads 0, yet the game at turn 12 still
  // loads. For the best score both 0 and the largest int are accepted. A turn must leave room for
  // the next one: the largest int plus one would overflow.
  const Case cases[] = {
      {"a negative best", -5, 12, 12, 3, false, true},
      {"turn 0", 10, 0, 1, 3, true, false},
      {"turn -7", 10, -7, 1, -6, true, false},
      {"a turn whose next overflows", 10, kMax, kMax, 3, true, false},
      {"score 0", 10, 12, 0, 3, true, false},
      {"an int-end score", 10, 12, kMax, 3, true, false},
      {"a brick without hit points", 10, 12, 12, 0, true, false},
      {"a brick past the last turn's hit points", 10, 12, 12, kMax, true, false},
      {"the last turn", kMax, kLastTurn, kLastTurn, kLastTurn, true, true},
      {"the first turn", 0, 1, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    SaveData_Progress progress;
    progress._score_Best = c.best;
    SaveData_GameStatus game;
    game._status = std::make_shared<GameStatus>();
    game._status->_currentTurn = c.turn;
    game._status->_currentScore = c.score;
    game._status->_brickData_List->push_back(std::make_shared<BrickData>(BrickData{2, 5, c.hp}));
    const auto d1 = encode_record(progress);
    const auto g = encode_record(game);
    write_bytes(file("d1"), d1);
    write_bytes(file("g"), g);

    LogCapture log;
    relaunch();
    // One bad record is enough for the message, and the last two rows, where both load, must log
    // nothing.
    EXPECT_EQ(log.contains("Cannot load"), !c.best_loads || !c.game_loads) << log.text();
    EXPECT_EQ(UserData::Score_Best(), c.best_loads ? c.best : 0);
    if (c.best_loads) {
      EXPECT_FALSE(std::filesystem::exists(file("d1.corrupt")));
    } else {
      // The copy holds the refused record byte for byte, although it decodes without trouble.
      EXPECT_EQ(file_bytes(file("d1.corrupt")), d1);
    }
    const auto status = UserData::GameStatus();
    if (c.game_loads) {
      ASSERT_TRUE(status);
      EXPECT_EQ(status->_currentTurn, c.turn);
      EXPECT_FALSE(std::filesystem::exists(file("g.corrupt")));
    } else {
      EXPECT_FALSE(status) << "no running game: the title page is shown";
      EXPECT_EQ(file_bytes(file("g.corrupt")), g);
    }
  }
}

TEST_F(UserDataTest, AFailedWriteIsLoggedAndTheValueInMemoryStands) {
  std::ofstream(dir / "plain") << "x";
  // A regular file stands where a parent directory is needed, so the directory cannot be created
  // and the save fails whatever rights the test runs with.
  UserData::Initialize((dir / "plain" / "data").string());
  LogCapture log;
  UserData::set_Score_Best(12);
  EXPECT_FALSE(UserData::last_save_succeeded());
  EXPECT_TRUE(log.contains("the value holds for this run only")) << log.text();
  EXPECT_EQ(UserData::Score_Best(), 12);
}

TEST_F(UserDataTest, TheDataDirectoryIsCreatedOnTheFirstWrite) {
  // Two missing levels, so the first write has to create the parent directory as well.
  const auto nested = dir / "a" / "b";
  UserData::Initialize(nested.string());
  EXPECT_FALSE(std::filesystem::exists(nested));
  UserData::set_OnDarkMode(true);
  EXPECT_TRUE(UserData::last_save_succeeded());
  EXPECT_TRUE(std::filesystem::exists(nested / "d2"));
}

}  // namespace
}  // namespace zintara

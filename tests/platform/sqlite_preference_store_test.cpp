/*
 * Checks that preferences are written to an SQLite file on every set and can be read back by a
 * second store opened on the same path. A key remembers whether it holds an integer or a text, and
 * reading it as the other type gives the default. A damaged file or a directory that can't be
 * written must not stop the program: the store goes on working and logs what happened. The
 * in-memory store is held to the same type rules.
 */
#include "platform/sqlite_preference_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

using testing::LogCapture;
using testing::TempDir;

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Asks the store for the file's place in a directory, so the tests do not depend on its name.
  std::filesystem::path file() const { return SqlitePreferenceStore::path_in(dir.path()); }
};

TEST_F(SqlitePreferenceStoreTest, ReadsDefaultsAndCreatesNothingUntilAWrite) {
  SqlitePreferenceStore store(file());
  EXPECT_EQ(store.get_int("AdReward", 0), 0);
  EXPECT_EQ(store.get_int("AdSpeedTurn", -1), -1);
  EXPECT_EQ(store.get_string("TodayClose", "dflt"), "dflt");
  // Reading must not leave a file behind; the first write creates it.
  EXPECT_FALSE(std::filesystem::exists(file()));
  store.set_int("AdReward", 1);
  EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(SqlitePreferenceStoreTest, EveryWritePersistsWithoutASave) {
  {
    SqlitePreferenceStore store(file());
    store.set_int("ActivePowerMode", 1);
    store.set_int("ActivePowerMode", 0);  // overwrite, one row per key
    store.set_int("ReviveCount", -7);
    store.set_string("TodayClose", "3_17");
    store.set_string("Empty", "");
    store.set_string("한글", "값");
  }
  // The first store was closed at the end of the block, so these values can only come from the
  // file.
  SqlitePreferenceStore again(file());
  EXPECT_EQ(again.get_int("ActivePowerMode", 5), 0);
  EXPECT_EQ(again.get_int("ReviveCount", 0), -7);
  EXPECT_EQ(again.get_string("TodayClose", ""), "3_17");
  // A stored empty text is a value of its own and does not fall back to the default.
  EXPECT_EQ(again.get_string("Empty", "dflt"), "");
  EXPECT_EQ(again.get_string("한글", ""), "값");
  // Six writes but five keys, since ActivePowerMode was written twice.
  EXPECT_EQ(again.entries().size(), 5u);
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreDataNeverSql) {
  // Pasted into a statement, this key would end it and drop the table. Reading it back unchanged,
  // with the other key intact, shows that it was handled as plain data.
  const std::string key = "k'); DROP TABLE preferences; --";
  const std::string value = "v' OR '1'='1";
  {
    SqlitePreferenceStore store(file());
    store.set_string(key, value);
    store.set_int("other", 4);
  }
  SqlitePreferenceStore again(file());
  EXPECT_EQ(again.get_string(key, ""), value);
  EXPECT_EQ(again.get_int("other", 0), 4);
}

TEST_F(SqlitePreferenceStoreTest, AKeyOfTheOtherTypeReadsTheDefaultLogged) {
  SqlitePreferenceStore store(file());
  store.set_string("TodayClose", "1_2");
  store.set_int("ReviveCount", 1);
  LogCapture log;
  EXPECT_EQ(store.get_int("TodayClose", 9), 9);
  EXPECT_EQ(store.get_string("ReviveCount", "d"), "d");
  EXPECT_TRUE(log.contains("\"TodayClose\" holds a text")) << log.text();
  EXPECT_TRUE(log.contains("\"ReviveCount\" holds an integer")) << log.text();
}

TEST_F(SqlitePreferenceStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // These bytes lack the header that every SQLite database starts with, so the file can't be
  // opened as one.
  const std::string junk(4096, 'Z');
  std::ofstream(file(), std::ios::binary) << junk;
  // Set up before the store because the damage is found and logged while the store is being
  // opened.
  LogCapture log;
  SqlitePreferenceStore store(file());
  EXPECT_TRUE(log.contains("damaged")) << log.text();
  EXPECT_EQ(store.get_int("AdReward", 3), 3);
  store.set_int("AdReward", 1);
  EXPECT_TRUE(store.last_write_succeeded());
  auto aside = file();
  // += appends to the file name itself, where / would have added a directory level.
  aside += ".corrupt";
  std::ifstream kept(aside, std::ios::binary);
  std::string kept_bytes((std::istreambuf_iterator<char>(kept)), {});
  // The old bytes are kept whole, so the damaged file can still be examined or rescued.
  EXPECT_EQ(kept_bytes, junk);
  SqlitePreferenceStore again(file());
  EXPECT_EQ(again.get_int("AdReward", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, AnUnwritableDirectoryKeepsTheValueForTheRun) {
  // A regular file stands where the directory should be, so creating the database fails for any
  // user. Permission bits would not stop root.
  std::ofstream(dir / "plain") << "x";
  SqlitePreferenceStore store(SqlitePreferenceStore::path_in(dir / "plain"));
  LogCapture log;
  store.set_int("AdReward", 1);
  EXPECT_FALSE(store.last_write_succeeded());
  EXPECT_TRUE(log.contains("kept for this run only")) << log.text();
  // The value is served from memory although the write failed, so the running program sees its own
  // change.
  EXPECT_EQ(store.get_int("AdReward", 0), 1);
}

TEST(MemoryPreferenceStore, FollowsTheSameTypeRules) {
  MemoryPreferenceStore store;
  store.set_string("a", "x");
  store.set_int("b", 2);
  LogCapture log;
  // A type mismatch gives the caller's default, not a conversion, and leaves the stored value as
  // it was.
  EXPECT_EQ(store.get_int("a", 1), 1);
  EXPECT_EQ(store.get_string("b", "y"), "y");
  EXPECT_EQ(store.get_int("b", 0), 2);
  EXPECT_EQ(store.get_int("missing", 8), 8);
  EXPECT_TRUE(log.contains("holds a text"));
}

}  // namespace
}  // namespace zintara::platform

/*
 * Checks how the data, cache and log file paths are chosen from an explicit override, the XDG
 * variables and HOME, and how directories are created. The environment is passed in as a lookup
 * function, so the path tests do not depend on the variables of the machine they run on.
 */
#include "platform/data_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

// The lookup keeps its own copy of the map, so it outlives the argument it was built from. An
// absent variable gives nullopt, which is distinct from one set to empty text.
EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDirectory, FollowsXdgThenHome) {
  EXPECT_EQ(default_data_directory(env_of({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}})),
            "/x/data/zintara");
  EXPECT_EQ(default_data_directory(env_of({{"HOME", "/home/p"}})), "/home/p/.local/share/zintara");
  // An empty XDG_DATA_HOME counts as unset and falls through to HOME.
  EXPECT_EQ(default_data_directory(env_of({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})),
            "/home/p/.local/share/zintara");
  testing::LogCapture log;
  // A relative XDG path is ignored with a log line; it is not resolved against the working
  // directory.
  EXPECT_EQ(default_data_directory(env_of({{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}})),
            "/home/p/.local/share/zintara");
  EXPECT_TRUE(log.contains("XDG_DATA_HOME is not an absolute path"));
}

TEST(DataDirectory, TheOverrideWins) {
  const auto env = env_of({{"XDG_DATA_HOME", "/x/data"}});
  EXPECT_EQ(resolve_data_directory(std::filesystem::path("/given/dir"), env), "/given/dir");
  // A relative override is accepted, unlike a relative XDG value. The full result depends on the
  // working directory, so only its being absolute is checked.
  EXPECT_TRUE(resolve_data_directory(std::filesystem::path("rel"), env).is_absolute());
  EXPECT_EQ(resolve_data_directory(std::nullopt, env), "/x/data/zintara");
}

TEST(CacheDirectory, FollowsXdgThenHomeAndLivesInAGivenDataDirectory) {
  const auto env = env_of({{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/p"}});
  EXPECT_EQ(CacheDirectory(std::nullopt, env), "/x/cache/zintara");
  EXPECT_EQ(CacheDirectory(std::nullopt, env_of({{"HOME", "/home/p"}})), "/home/p/.cache/zintara");
  // A given data directory beats XDG_CACHE_HOME, and the cache becomes its "cache" subfolder with
  // no "zintara" part added.
  EXPECT_EQ(CacheDirectory(std::filesystem::path("/given/dir"), env), "/given/dir/cache");
  auto relative = CacheDirectory(std::filesystem::path("rel"), env);
  EXPECT_TRUE(relative.is_absolute());
  EXPECT_EQ(relative.filename(), "cache");
  testing::LogCapture log;
  EXPECT_EQ(CacheDirectory(std::nullopt, env_of({{"XDG_CACHE_HOME", "c"}, {"HOME", "/home/p"}})),
            "/home/p/.cache/zintara");
  EXPECT_TRUE(log.contains("XDG_CACHE_HOME is not an absolute path"));
}

TEST(StateDirectory, HoldsTheLogFileAndFollowsXdgThenHome) {
  EXPECT_EQ(LogFilePath(env_of({{"XDG_STATE_HOME", "/s"}, {"HOME", "/home/p"}})),
            "/s/zintara/zintara.log");
  EXPECT_EQ(LogFilePath(env_of({{"XDG_STATE_HOME", "rel"}, {"HOME", "/home/p"}})),
            "/home/p/.local/state/zintara/zintara.log");
}

TEST(DataDirectory, IsCreatedOnDemandOrFailsLogged) {
  testing::TempDir dir;
  EXPECT_TRUE(ensure_directory(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  // A directory that already exists counts as success, so callers may repeat the call.
  EXPECT_TRUE(ensure_directory(dir / "a/b/c"));
  std::ofstream(dir / "file") << "x";
  testing::LogCapture log;
  // A regular file in the way fails both as the path itself and as a parent of it.
  EXPECT_FALSE(ensure_directory(dir / "file"));
  EXPECT_FALSE(ensure_directory(dir / "file/sub"));
  EXPECT_TRUE(log.contains("data directory")) << log.text();
}

}  // namespace
}  // namespace zintara::platform

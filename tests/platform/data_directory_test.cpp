#include "platform/data_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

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
  EXPECT_EQ(default_data_directory(env_of({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})),
            "/home/p/.local/share/zintara");
  testing::LogCapture log;
  EXPECT_EQ(default_data_directory(env_of({{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}})),
            "/home/p/.local/share/zintara");
  EXPECT_TRUE(log.contains("XDG_DATA_HOME is not an absolute path"));
}

TEST(DataDirectory, TheOverrideWins) {
  const auto env = env_of({{"XDG_DATA_HOME", "/x/data"}});
  EXPECT_EQ(resolve_data_directory(std::filesystem::path("/given/dir"), env), "/given/dir");
  EXPECT_TRUE(resolve_data_directory(std::filesystem::path("rel"), env).is_absolute());
  EXPECT_EQ(resolve_data_directory(std::nullopt, env), "/x/data/zintara");
}

TEST(DataDirectory, IsCreatedOnDemandOrFailsLogged) {
  testing::TempDir dir;
  EXPECT_TRUE(ensure_directory(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(ensure_directory(dir / "a/b/c"));
  std::ofstream(dir / "file") << "x";
  testing::LogCapture log;
  EXPECT_FALSE(ensure_directory(dir / "file"));
  EXPECT_FALSE(ensure_directory(dir / "file/sub"));
  EXPECT_TRUE(log.contains("data directory")) << log.text();
}

}  // namespace
}  // namespace zintara::platform

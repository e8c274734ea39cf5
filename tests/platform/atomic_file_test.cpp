/*
 * Exercises file writes that go through a temporary and a rename, reads with a size limit that
 * report ok, missing or failed, and the sweep of temporaries left by processes that are gone. Each
 * test works in its own TempDir and checks the result by reading content back or counting
 * directory entries. A LogCapture is set up before the call whose message it should hold.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::platform {
namespace {

using testing::LogCapture;
using testing::TempDir;

std::vector<std::uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  const auto file = dir / "d1";
  // The longer content goes first, so a write that left the old tail in place would show up in the
  // comparison below.
  ASSERT_TRUE(write_file_atomic(file, bytes_of("a much longer first content")));
  ASSERT_TRUE(write_file_atomic(file, bytes_of("short")));
  auto read = read_file(file, 1024);
  ASSERT_EQ(read.status, FileRead::Status::ok);
  EXPECT_EQ(read.bytes, bytes_of("short"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The target is the only entry, so neither write left its temporary behind.
  EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, WritesAnEmptyFile) {
  TempDir dir;
  ASSERT_TRUE(write_file_atomic(dir / "e", {}));
  auto read = read_file(dir / "e", 16);
  EXPECT_EQ(read.status, FileRead::Status::ok);
  EXPECT_TRUE(read.bytes.empty());
}

TEST(AtomicFile, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir / "d1";
  // A neighbour in the same directory, which the failed write to "taken" must leave as it is.
  ASSERT_TRUE(write_file_atomic(file, bytes_of("old")));
  // A target that is a directory cannot be replaced by a file; the
  // temporary is written, the rename fails.
  std::filesystem::create_directory(dir / "taken");
  LogCapture log;
  EXPECT_FALSE(write_file_atomic(dir / "taken", bytes_of("new")));
  EXPECT_TRUE(log.contains("renaming failed")) << log.text();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(read_file(file, 64).bytes, bytes_of("old"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The two entries are d1 and the directory "taken".
  EXPECT_EQ(entries, 2) << "the temporary must be removed";
}

TEST(AtomicFile, AnUnwritableDirectoryFailsWithALogLine) {
  TempDir dir;
  std::ofstream(dir / "plain") << "x";
  LogCapture log;
  // Works as root too: nothing can be created under a regular file.
  EXPECT_FALSE(write_file_atomic(dir / "plain" / "d1", bytes_of("x")));
  EXPECT_TRUE(log.contains("Cannot write")) << log.text();
}

TEST(AtomicFile, ReadTellsMissingFromFailed) {
  TempDir dir;
  EXPECT_EQ(read_file(dir / "none", 16).status, FileRead::Status::missing);
  // A directory exists but cannot be read as a file, so it is failed with an error text, not
  // missing.
  auto as_dir = read_file(dir.path(), 16);
  EXPECT_EQ(as_dir.status, FileRead::Status::failed);
  EXPECT_FALSE(as_dir.error.empty());
  // The limit is inclusive: 17 bytes fail against 16 and are not cut short, but pass against 17.
  ASSERT_TRUE(write_file_atomic(dir / "big", std::vector<std::uint8_t>(17, 1)));
  EXPECT_EQ(read_file(dir / "big", 16).status, FileRead::Status::failed);
  EXPECT_EQ(read_file(dir / "big", 17).status, FileRead::Status::ok);
}

TEST(AtomicFile, SweepsOnlyTemporariesOfDeadProcesses) {
  TempDir dir;
  // A child that ends at once gives a pid that was real. _exit skips the exit handlers and stdio
  // buffers copied from the parent. The pid stays taken until the child is reaped.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // its pid is now free
  const auto dead = dir / (".g." + std::to_string(child) + ".tmp");
  const auto mine = dir / (".g." + std::to_string(::getpid()) + ".tmp");
  const auto init = dir / ".g.1.tmp";  // pid 1 always runs
  const auto record = dir / "g";
  // "x" is not a pid, so no owner can be told from this name and the file stays.
  const auto other = dir / ".g.x.tmp";
  for (const auto& p : {dead, mine, init, record, other}) std::ofstream(p) << "x";
  EXPECT_EQ(remove_stale_temp_files(dir.path()), 1);
  EXPECT_FALSE(std::filesystem::exists(dead));
  for (const auto& p : {mine, init, record, other}) EXPECT_TRUE(std::filesystem::exists(p)) << p;
}

}  // namespace
}  // namespace zintara::platform

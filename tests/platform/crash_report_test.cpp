// A child process crashes on purpose: the report names the signal and the
// frames that led there, on stderr and in the log file, and the child dies
// of the signal itself.

#include "platform/crash_report.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zintara::platform {
namespace {

[[gnu::noinline]] void StepIntoNowhere(volatile int* where) {
  *where = 1;
}

[[gnu::noinline]] void CrashOnPurpose() {
  StepIntoNowhere(nullptr);
}

[[gnu::noinline]] void AbortOnPurpose() {
  std::abort();
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CrashReport, FatalSignalsWriteABacktraceAndKeepTheirStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The death test's child runs this body again up to its statement and
  // must find the parent's folder: the parent makes a fresh one (another
  // run of this test at the same time has its own) and hands its name down
  // in the environment the child inherits.
  constexpr const char* kDirVariable = "ZINTARA_CRASH_REPORT_TEST_DIR";
  if (std::getenv(kDirVariable) == nullptr) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zintara-crash-report-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    ASSERT_EQ(::setenv(kDirVariable, pattern.c_str(), 1), 0);
  }
  const std::filesystem::path dir = std::getenv(kDirVariable);
  struct Case {
    int signal;
    const char* name;
    void (*crash)();
    const char* frame;
  };
  const Case cases[] = {{SIGSEGV, "SIGSEGV", CrashOnPurpose, "StepIntoNowhere"},
                        {SIGABRT, "SIGABRT", AbortOnPurpose, "AbortOnPurpose"}};
  for (const auto& c : cases) {
    const auto log = dir / (std::string(c.name) + ".log");
    std::filesystem::remove(log);
    const std::string said = std::string("crashed on signal ") + std::to_string(c.signal) + " \\(" +
                             c.name + "[^\n]*backtrace:.*" + c.frame;
    EXPECT_EXIT(
        {
          InstallCrashReport("crash-test", log);
          c.crash();
        },
        testing::KilledBySignal(c.signal), said);
    const std::string logged = read_all(log);
    EXPECT_NE(logged.find(std::string("[critical] crash-test: crashed on signal ") +
                          std::to_string(c.signal)),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find(c.frame), std::string::npos) << logged;
    // Plain text in the file: no colour codes.
    EXPECT_EQ(logged.find('\x1b'), std::string::npos);
  }
  std::filesystem::remove_all(dir);
  ::unsetenv(kDirVariable);
}

}  // namespace
}  // namespace zintara::platform

#pragma once
// Crash reports: a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL)
// writes one line naming the signal and a symbolised backtrace to stderr and
// to the end of the log file, then ends the program with that same signal,
// so the shell, a core dump or a debugger sees the usual status.

#include <filesystem>
#include <string_view>

namespace zintara::platform {

// Once per process, early in main(). An empty `log_file` reports on stderr
// only. Calling it again changes the program's name and the file.
void InstallCrashReport(std::string_view program, const std::filesystem::path& log_file);

}  // namespace zintara::platform

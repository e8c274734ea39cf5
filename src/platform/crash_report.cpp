#include "platform/crash_report.h"

#define BACKWARD_HAS_DW 1
#include <signal.h>
#include <string.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <backward.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zintara::platform {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// A signal handler reaches nothing else: the process's one crash reporter
// keeps its names in fixed buffers, filled before any crash.
char g_program[64] = "zintara";
char g_log_file[4096] = "";
std::atomic<bool> g_reporting{false};

void* fault_address(void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
#if defined(REG_RIP)
  return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return nullptr;
#endif
}

void write_report(FILE* out, const backward::StackTrace& trace, int signal, bool colour) {
  char when[32] = "";
  const time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local)) strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(out, "[%s] [%d] [critical] %s: crashed on signal %d (SIG%s: %s); backtrace:\n", when,
               static_cast<int>(getpid()), g_program, signal, sigabbrev_np(signal),
               strsignal(signal));
  backward::Printer printer;
  printer.address = true;
  printer.snippet = false;
  printer.color_mode = colour ? backward::ColorMode::automatic : backward::ColorMode::never;
  printer.print(trace, out);
  std::fflush(out);
}

void on_fatal_signal(int signal, siginfo_t* info, void* context) {
  // A fault while reporting ends the program at once.
  if (!g_reporting.exchange(true)) {
    backward::StackTrace trace;
    if (void* at = fault_address(context)) {
      trace.load_from(at, 64, context, info->si_addr);
    } else {
      trace.load_here(64, context, info->si_addr);
    }
    write_report(stderr, trace, signal, true);
    if (g_log_file[0] != '\0') {
      if (FILE* log = std::fopen(g_log_file, "a")) {
        write_report(log, trace, signal, false);
        std::fclose(log);
      }
    }
  }
  // The handler was reset on entry: the signal now does what it always does.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void copy(char* to, std::size_t size, std::string_view from) {
  const std::size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

void InstallCrashReport(std::string_view program, const std::filesystem::path& log_file) {
  copy(g_program, sizeof g_program, program);
  copy(g_log_file, sizeof g_log_file, log_file.string());
  // A stack overflow leaves no stack to report on: the handler gets its own.
  static std::vector<char> alternate_stack(1 << 20);
  stack_t stack{};
  stack.ss_sp = alternate_stack.data();
  stack.ss_size = alternate_stack.size();
  sigaltstack(&stack, nullptr);
  for (int signal : kFatalSignals) {
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace zintara::platform

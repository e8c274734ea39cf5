// zintara-devserver: the local backend the game talks to during
// development and tests (docs/devserver.md).
//
//   ZINTARA_CLIENT_SECRET=... zintara-devserver --port 8787 --data-dir D
//   zintara-devserver --port 0 --data-dir D --client-secret S   # prints the port it took

#include <signal.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "devserver/dev_server.h"
#include "platform/crash_report.h"
#include "platform/log_setup.h"
#include "platform/usage_exit.h"

namespace {

// Exit status when the port cannot be bound or the server throws; bad arguments leave through the
// usage helpers instead.
constexpr int kExitFailed = 1;

int usage_error(const char* message) {
  return zintara::platform::UsageError("zintara-devserver", message);
}

}  // namespace

// Parses and checks the options, blocks the stop signals, then runs the server on a second thread
// while this one waits for a signal. The order matters: logging is set up before the checks that
// may report, and signals are blocked before the server and its thread exist.
int main(int argc, char** argv) {
  CLI::App app{"Local development backend for Zintara: its service API and web pages."};
  app.set_version_flag("--version", std::string("zintara-devserver ") + ZINTARA_VERSION);
  int port = 8787;
  std::string data_dir, secret, notices, legacy, remote_config;
  app.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)")
      ->check(CLI::Range(0, 65535));
  // Checked after parsing, so an unknown flag is told first.
  auto* data_dir_opt =
      app.add_option("--data-dir", data_dir, "Directory of devserver.sqlite3 (required)");
  app.add_option("--client-secret", secret,
                 "The client secret (default: $ZINTARA_CLIENT_SECRET; prefer the variable, "
                 "arguments are visible to other users)");
  app.add_option("--notices", notices, "JSON file answering the notice request, read per request");
  app.add_option("--legacy", legacy, "JSON array of older-service records to serve");
  app.add_option("--remote-config", remote_config,
                 "JSON object of the cloud's remote values, read per request");
  std::string shop_status;
  app.add_option("--shop-status", shop_status,
                 "JSON answer of the cross-promotion's shop status, read per request");
  std::string ranking_end_answer;
  // The option itself is kept, not just its text, so that an empty value given on the command line
  // can be told from no option at all.
  auto* ranking_end_opt = app.add_option(
      "--ranking-end-answer", ranking_end_answer,
      "Answer every run end that has an open run with this reason (expired, failed, ...)");
  std::string log_level;
  zintara::platform::AddLogLevelOption(app, log_level, "$SPDLOG_LEVEL, else info");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return zintara::platform::UsageExit(app, e, "zintara-devserver");
  }
  zintara::platform::InstallCrashReport("zintara-devserver", {});
  // stdout carries only the "listening on" line; diagnostics go to stderr.
  zintara::platform::SetUpLogging({.program = "zintara-devserver",
                                   .flag_level = log_level,
                                   .fallback = spdlog::level::info,
                                   .file = {}});
  if (!*data_dir_opt) return usage_error("--data-dir is required");
  if (data_dir.empty()) return usage_error("--data-dir: expected a path, got an empty one");
  if (*ranking_end_opt && ranking_end_answer.empty()) {
    return usage_error("--ranking-end-answer: expected a reason, got an empty one");
  }
  // The flag wins over the environment, and an empty flag counts as not given. getenv returns null
  // for an unset variable, which must not be assigned to a string.
  if (secret.empty()) {
    if (const char* from_env = std::getenv("ZINTARA_CLIENT_SECRET")) secret = from_env;
  }
  if (secret.empty()) {
    return usage_error("no client secret: pass --client-secret or set ZINTARA_CLIENT_SECRET");
  }

  // SIGINT and SIGTERM are taken by sigwait below, not by a handler, so the
  // server can be stopped from an ordinary thread.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit this mask, so it has to be set before any server thread starts. Otherwise
  // such a thread could receive SIGTERM with its default action, and the process would end without
  // stop() and join().
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  zintara::devserver::DevServerOptions options;
  options.data_dir = data_dir;
  options.client_secret = std::move(secret);
  // An empty path leaves the option unset, the same as not passing the flag.
  if (!notices.empty()) options.notices_file = notices;
  if (!legacy.empty()) options.legacy_file = legacy;
  if (!remote_config.empty()) options.remote_config_file = remote_config;
  if (!shop_status.empty()) options.shop_status_file = shop_status;
  if (*ranking_end_opt) options.ranking_end_answer = ranking_end_answer;

  try {
    zintara::devserver::DevServer server(std::move(options));
    // With --port 0 the system picks the port, so the printed line uses the returned number, not
    // the requested one.
    const int bound = server.bind(port);
    if (bound < 0) {
      spdlog::error("cannot listen on 127.0.0.1:{} (taken?)", port);
      return kExitFailed;
    }
    // Set by the serving thread and polled by this one, hence atomic.
    std::atomic<bool> serving_ended{false};
    // The lambda holds references to server and serving_ended, so the join below must come before
    // either goes out of scope.
    std::thread serving([&server, &serving_ended] {
      if (!server.listen()) spdlog::error("the server stopped unexpectedly");
      // The flag is set before the signal is sent, so once that signal wakes the main thread, the
      // wait loop below cannot spin forever on a server that has already ended. After an ordinary
      // stop the extra SIGTERM stays blocked and does no harm.
      serving_ended = true;
      kill(getpid(), SIGTERM);  // wakes the sigwait below
    });
    std::printf("listening on 127.0.0.1:%d\n", bound);
    // stdout is fully buffered when it is a pipe, so without the flush a parent process waiting
    // for the port would not see the line.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&signals, &signal);
    spdlog::info("signal {}: stopping", signal);
    // stop() before the listen loop has begun would be lost.
    while (!server.is_running() && !serving_ended) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
    serving.join();
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return kExitFailed;
  }
  return 0;
}

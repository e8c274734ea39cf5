// The program's entry. SDL_main.h renames main to SDL_main where the
// platform starts the program itself (Android's SDLActivity loads libmain.so
// and calls SDL_main; iOS and Windows go through SDL2main); on Linux main
// stays main. SDL wants this exact signature.
#include <SDL2/SDL_main.h>
#include <spdlog/spdlog.h>

#include "app/app_runner.h"
#include "app/command_line.h"
#include "platform/crash_report.h"
#include "platform/data_directory.h"
#include "platform/log_setup.h"

int main(int argc, char* argv[]) {
  auto parsed = zintara::parse_command_line(argc, argv);
  if (auto* code = std::get_if<int>(&parsed)) return *code;
  const auto& options = std::get<zintara::Options>(parsed);
  // stdout is left to what was asked for (--help, --version); a window's
  // player sees warnings only, a headless run or a bot tells its story.
  zintara::platform::LogSetup log;
  log.program = "zintara";
  log.flag_level = options.log_level;
  log.fallback =
      options.headless || !options.bot.empty() ? spdlog::level::info : spdlog::level::warn;
  log.file = zintara::platform::LogFilePath();
  zintara::platform::SetUpLogging(log);
  zintara::platform::InstallCrashReport("zintara", *log.file);
  return zintara::run_application(options);
}

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/app_runner.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  // stdout is left to what was asked for (--help, --version).
  spdlog::set_default_logger(spdlog::stderr_color_mt("zintara"));
  spdlog::set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  auto parsed = zintara::parse_command_line(argc, argv);
  if (auto* code = std::get_if<int>(&parsed)) return *code;
  return zintara::run_application(std::get<zintara::Options>(parsed));
}

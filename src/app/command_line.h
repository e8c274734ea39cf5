#pragma once
// The program's command line. These flags are a fixed interface: tests and
// outside checks call them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zintara {

struct Options {
  bool headless = false;
  std::optional<std::uint64_t> frames;               // stop after this many frames
  int width = 0, height = 0;                         // --size; 0 = backend default
  std::optional<std::uint64_t> seed;                 // without it, the clock
  std::string input_path;                            // scripted input (headless)
  std::string data_dir;                              // empty: the platform's data directory
  std::map<std::uint64_t, std::string> screenshots;  // frame → PNG path (headless)
  std::string bot;                                   // a player program: "random", "greedy"
  int turns = -1;                                    // --turns; -1: until game over
  std::string trace_path;                            // the bot's turn trace, JSON lines
  int games = 0;                                     // --games; 0: one game, menus left alone
  bool bot_back = false;                             // the bot uses the back key on popups
  bool skip_start = false;                           // start with the opening turns skipped
  std::string language;                              // --lang ko|en; empty: the system's
  bool offline = false;                              // the network reads as not reachable
  bool web_views = false;                            // headless: open the pages' windows too
  std::vector<std::string> push;                     // --push KEY=VALUE: the launch's push message
  bool demo_scene = false;                           // --demo-scene: the staging scene
  bool fullscreen = false;                           // --fullscreen: the window starts full screen
  std::string log_level;                             // --log-level; empty: SPDLOG_LEVEL or default
};

// Parsed options, or the exit code to leave with (help shown, or an error
// already printed).
std::variant<Options, int> parse_command_line(int argc, const char* const* argv);

}  // namespace zintara

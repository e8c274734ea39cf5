/*
 * Turns argv into a filled Options, or into an exit code when the run should stop here. CLI11
 * checks single values while it parses; values that need splitting, and rules between options, are
 * checked afterwards, where each failure prints one line to stderr and returns 2. Most options
 * write straight into the Options fields, while size, shots, frames and seed pass through locals
 * first.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "engine/headless/input_script.h"
#include "platform/data_directory.h"
#include "platform/log_setup.h"
#include "platform/usage_exit.h"

namespace zintara {

namespace {

// Splits at the first x or X, and both halves must be whole numbers: "1080x1920" gives 1080 and
// 1920, "1080x" fails on its empty half and "10x20x30" fails at its first half, being under 16.
// The outputs may be written even when the result is false, so they count only on true.
bool parse_size(const std::string& text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto num = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops without an error at the first character it can't use, so only the end test
    // refuses "640px".
    return ec == std::errc{} && p == s.data() + s.size() && out >= 16 && out <= 16384;
  };
  std::string_view sv(text);
  return num(sv.substr(0, x), w) && num(sv.substr(x + 1), h);
}

// CLI11's own range checks print the type's whole range ("0 to
// 1.797...e308"); this says what is wanted.
CLI::Validator count_from_one() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t n = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The unsigned n makes from_chars refuse "-5", the end test refuses "12abc", and "0"
        // parses but falls to the last test.
        if (ec != std::errc{} || p != text.data() + text.size() || n < 1)
          return "expected a whole number from 1, got \"" + text + "\"";
        // An empty string tells CLI11 that the value passed; other text becomes the error message.
        return {};
      },
      "N>=1");
}

CLI::Validator not_empty() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return text.empty() ? std::string("expected a path, got an empty one") : std::string();
      },
      "PATH");
}

// An existing plain file where the data folder should be would only show
// later as every save failing.
CLI::Validator folder_or_new() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code ec;
        // A path that doesn't exist yet passes. The error_code overloads keep a failed lookup from
        // throwing out of the validator.
        if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
          return "\"" + text + "\" is a file, not a folder";
        return {};
      },
      "DIR");
}

// Splits at the first colon, so the path may hold more of them: "30:out/a:b.png" gives frame 30
// and "out/a:b.png". An empty frame (":a.png") or an empty path ("30:") is refused, and path is
// set only on success.
bool parse_shot(const std::string& text, std::uint64_t& frame, std::string& path) {
  auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + colon, frame);
  if (ec != std::errc{} || p != text.data() + colon || frame < 1 || frame > engine::kMaxScriptFrame)
    return false;
  path = text.substr(colon + 1);
  return true;
}

}  // namespace

std::variant<Options, int> parse_command_line(int argc, const char* const* argv) {
  Options o;
  CLI::App app{"Zintara: swipe, shoot, break the bricks before they reach the bottom."};
  app.set_version_flag("--version", std::string("zintara ") + AppVersion());
  std::string size;
  std::vector<std::string> shots;
  // These two can't show whether their option was given, since 0 is also a seed a user may type;
  // the option pointers below are kept to tell that.
  std::uint64_t frames = 0, seed = 0;
  app.add_flag("--headless", o.headless, "Run without a window (tests, bots, screenshots)");
  auto* frames_opt =
      app.add_option("--frames", frames, "Stop after N frames")->check(count_from_one());
  app.add_option("--size", size, "Screen size in pixels, WxH (headless) or window size in points");
  auto* seed_opt = app.add_option("--seed", seed, "Seed for every random source");
  app.add_option("--input", o.input_path, "Scripted input, JSON lines (headless)")
      ->check(not_empty())
      ->check(CLI::ExistingFile);
  app.add_option("--data-dir", o.data_dir,
                 "Where the player's data lives (default $XDG_DATA_HOME/zintara)")
      ->check(not_empty())
      ->check(folder_or_new());
  app.add_option("--screenshot-at", shots, "FRAME:PATH, a PNG of that frame (headless; repeatable)")
      ->take_all();
  auto* bot_opt = app.add_option("--bot", o.bot, "Let a player program play: random or greedy");
  auto* turns_opt = app.add_option("--turns", o.turns, "Stop the bot after N turns (game saved)")
                        ->check(count_from_one());
  auto* trace_opt = app.add_option("--trace", o.trace_path, "The bot's turn trace, JSON lines")
                        ->check(not_empty());
  auto* games_opt =
      app.add_option("--games", o.games,
                     "The bot plays N whole games through the menus and popups, by taps")
          ->check(count_from_one());
  auto* back_opt =
      app.add_flag("--bot-back", o.bot_back,
                   "With --games: the bot answers every other popup with the back key");
  app.add_option("--lang", o.language,
                 "Language of the texts and fonts: ko or en (default: the system's)")
      ->check(CLI::IsMember({"ko", "en"}));
  app.add_flag("--offline", o.offline,
               "No network: reads as not reachable, nothing is sent to the backend");
  app.add_flag("--web-views", o.web_views,
               "Headless: open the ranking and notice pages in windows (needs a display)");
  app.add_option("--push", o.push,
                 "KEY=VALUE of a push message the app was opened with (repeatable)")
      ->take_all();
  app.add_flag("--skip-start", o.skip_start,
               "Start a new game with its opening turns skipped (best score rounded to 100)");
  app.add_flag("--demo-scene", o.demo_scene,
               "The staging scene for store pictures, driven by keys (window or headless)");
  app.add_flag("--fullscreen", o.fullscreen,
               "Start the window full screen (F11 switches between full screen and the window)");
  platform::AddLogLevelOption(
      app, o.log_level, "$SPDLOG_LEVEL, else warn for the window and info headless or with a bot");
  app.footer("Log file: " + platform::LogFilePath().string() +
             " (every line at info and above; rotated at 1 MiB, 3 files kept)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also leave parse as exceptions derived from ParseError, so they end
    // here as well as real mistakes.
    return platform::UsageExit(app, e, "zintara");
  }
  // Without --size both sides stay 0, which stands for the backend's default.
  if (!size.empty() && !parse_size(size, o.width, o.height)) {
    std::fprintf(stderr,
                 "zintara: --size: expected WxH with each side from 16 to 16384, got \"%s\"\n",
                 size.c_str());
    return 2;
  }
  for (auto& s : shots) {
    std::uint64_t frame = 0;
    std::string path;
    if (!parse_shot(s, frame, path)) {
      std::fprintf(stderr,
                   "zintara: --screenshot-at: expected FRAME:PATH with FRAME from 1 to %llu, got "
                   "\"%s\"\n",
                   static_cast<unsigned long long>(engine::kMaxScriptFrame), s.c_str());
      return 2;
    }
    // Shots are taken in the order given and keyed by frame, so for "30:a.png" followed by
    // "30:b.png" only b.png is kept.
    o.screenshots[frame] = path;
  }
  // An option tests true only when it was on the command line. Otherwise the optional stays empty,
  // and the caller picks its own frame limit or a seed from the clock.
  if (*frames_opt) o.frames = frames;
  if (*seed_opt) o.seed = seed;
  // Testing the option and not the text means that an explicitly empty --bot is refused here too.
  // Past this point an empty o.bot can only mean that no bot was asked for, which the next checks
  // rely on.
  if (*bot_opt && o.bot != "random" && o.bot != "greedy") {
    std::fprintf(stderr, "zintara: --bot: expected random or greedy, got \"%s\"\n", o.bot.c_str());
    return 2;
  }
  if (o.bot.empty() && (*turns_opt || *trace_opt)) {
    std::fprintf(stderr, "zintara: --turns and --trace need --bot\n");
    return 2;
  }
  if (o.bot.empty() && *games_opt) {
    std::fprintf(stderr, "zintara: --games needs --bot\n");
    return 2;
  }
  // --games has already been tied to --bot above, so this check makes --bot-back depend on both.
  if (*back_opt && !*games_opt) {
    std::fprintf(stderr, "zintara: --bot-back needs --games\n");
    return 2;
  }
  if (!o.headless && (!o.screenshots.empty() || !o.input_path.empty())) {
    std::fprintf(stderr, "zintara: --input and --screenshot-at need --headless\n");
    return 2;
  }
  return o;
}

}  // namespace zintara

// Feeds arbitrary bytes to the headless input script reader and plays the
// script into the input builder: bad lines are skipped, no frame past the
// bound is kept, and feeding never crashes.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/headless/input_script.h"
#include "engine/input.h"
#include "fuzz_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
  using namespace zintara::engine;
  const InputScript script = InputScript::parse(std::string(zintara::fuzz::AsText(data, size)));
  if (script.last_frame() > kMaxScriptFrame) std::abort();
  InputBuilder input;
  // Every frame up to the first hundred, then the last one.
  for (std::uint64_t frame = 1; frame <= 100; ++frame) {
    script.feed(frame, 1080, 1920, input);
    (void)input.build();
  }
  script.feed(script.last_frame(), 1080, 1920, input);
  (void)input.build();
  return 0;
}

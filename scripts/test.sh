#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through ctest.
# Window tests need a display: without one the run goes through xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
preset="${ZINTARA_TEST_PRESET:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

jobs=$(nproc)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs"
fi
exec ctest --preset "$preset" -j "$jobs"

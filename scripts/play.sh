#!/usr/bin/env bash
# Sets up the machine, builds the game and opens its window.
# Without a display it cannot open a window: it then runs the game headless
# for two seconds and writes what it showed to build/zintara-preview.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zintara

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so no window can open."
  echo "play: running headless instead; the picture goes to build/zintara-preview.png"
  exec ./build/release/src/zintara --headless --frames 120 \
    --screenshot-at 120:build/zintara-preview.png "$@"
fi
exec ./build/release/src/zintara "$@"

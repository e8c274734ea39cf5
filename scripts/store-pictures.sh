#!/usr/bin/env bash
# Stages the five store pictures with the staging scene, headless, at the
# stores' phone sizes, from one scripted input:
#   scripts/store-pictures.sh [OUT_DIR]      (default build/store-pictures)
# ZINTARA_BIN names the program (default: the release build, built first).
# The pictures are the same from any build of one source: the run is seeded.
# Each size gets 1.png … 5.png: the aim guide over a worn field, a volley in
# flight, the same in dark mode, a large volley in power mode, and a fresh
# line of strong bricks.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/store-pictures}"
bin="${ZINTARA_BIN:-}"
if [ -z "$bin" ]; then
  (cd "$root" && cmake --preset release > /dev/null && cmake --build --preset release --target zintara)
  bin="$root/build/release/src/zintara"
fi
# App Store 6.7", 6.5" and 5.5" phones, Google Play's 9:16 phone.
sizes="1290x2796 1242x2688 1242x2208 1080x1920"

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
key() { printf '{"frame": %d, "type": "key", "key": "%s"}\n' "$1" "$2" >> "$script"; }
# 1 (frame 30): aimed up to the left.
for f in $(seq 2 26); do key "$f" left; done
# 2 (frame 72): that volley in flight, held still.
key 31 space
key 70 p
# 3 (frame 74): the same moment in dark mode.
key 73 d
# 4 (frame 451): back to light, forty more balls in power mode, aimed right, fired.
key 75 d
key 76 p
for f in $(seq 300 339); do key "$f" up; done
key 340 w
for f in $(seq 341 370); do key "$f" right; done
key 372 space
key 450 p
# 5 (frame 800): after the volley, a new line with stronger numbers, aimed.
key 452 p
key 453 w
for f in $(seq 454 458); do key "$f" pageup; done
key 459 n
for f in $(seq 460 470); do key "$f" left; done
shots=(30 72 74 451 800)

for size in $sizes; do
  mkdir -p "$out/$size"
  args=()
  for i in "${!shots[@]}"; do args+=(--screenshot-at "${shots[$i]}:$out/$size/$((i + 1)).png"); done
  "$bin" --headless --demo-scene --seed 22 --size "$size" --input "$script" "${args[@]}" \
    --frames 800 > "$out/$size.log" 2>&1 || { cat "$out/$size.log"; exit 1; }
  echo "$out/$size: ${#shots[@]} pictures"
done

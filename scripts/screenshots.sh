#!/usr/bin/env bash
# Writes the gallery's pictures: every screen and popup of the game in both
# languages and both palettes at the six screen shapes, headless and seeded,
# so the same build writes the same pictures:
#   scripts/screenshots.sh [OUT_DIR]          (default docs/screenshots)
# into OUT_DIR/WxH/SCREEN_LANG_PALETTE.png. ZINTARA_BIN and ZINTARA_DATA_BIN
# name the programs (default: the debug build's). docs/screenshots/README.md
# shows a selection; only that selection is kept in the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/screenshots}"
bin="${ZINTARA_BIN:-$root/build/debug/src/zintara}"
data_bin="${ZINTARA_DATA_BIN:-$root/build/debug/tools/zintara-data}"
for b in "$bin" "$data_bin"; do
  [ -x "$b" ] || { echo "screenshots: no program $b (build the debug preset first)" >&2; exit 1; }
done
sizes="${ZINTARA_SHOT_SIZES:-1080x1920 1080x2400 1242x2688 1536x2048 1080x1080 720x1280}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tap on a point of the GUI's canvas (interface units from the centre) as
# the GUI lays itself out: wide screens on a centred 9:20 strip, the top bar
# in the middle of the band above the field.
tap() {  # tap FRAME X Y [top] W H
  python3 - "$@" << 'PY'
import sys
a = sys.argv[1:]
top = "top" in a
a = [v for v in a if v != "top"]
f, x, y, w, h = int(a[0]), float(a[1]), float(a[2]), int(a[3]), int(a[4])
box = min(w, 0.45 * h) if w / h > 0.75 else w
ppu = min(box / 720, h / 1280)
cx, cy = box / ppu, h / ppu
if top:  # y counts from the top bar's line
    y = cy / 2 - max(84, (cy - cx) / 4) + y
for frame, phase in ((f, "began"), (f + 1, "ended")):
    print('{"frame": %d, "type": "touch", "phase": "%s", "id": 0, "x": %.1f, "y": %.1f}'
          % (frame, phase, w / 2 + x * ppu, h / 2 + y * ppu))
PY
}

# screen: first run (tutorial shown) or not, the taps, the frame photographed
shot() {  # shot NAME SIZE LANG PALETTE FIRST_RUN FRAME [TAPS...]
  local name=$1 size=$2 lang=$3 palette=$4 first=$5 frame=$6
  shift 6
  local w=${size%x*} h=${size#*x} d="$work/data" script="$work/input.jsonl"
  rm -rf "$d"
  : > "$script"
  "$data_bin" --data-dir "$d" set IsTutorialCleared "$([ "$first" = 1 ] && echo false || echo true)" > /dev/null 2>&1
  [ "$palette" = dark ] && "$data_bin" --data-dir "$d" set OnDarkMode true > /dev/null 2>&1
  while [ $# -gt 0 ]; do
    # shellcheck disable=SC2086
    tap $1 $w $h >> "$script"
    shift
  done
  mkdir -p "$out/$size"
  "$bin" --headless --offline --seed 22 --lang "$lang" --data-dir "$d" --size "$size" \
    --input "$script" --screenshot-at "$frame:$out/$size/${name}_${lang}_${palette}.png" \
    --frames "$frame" > "$work/log" 2>&1 || { cat "$work/log"; exit 1; }
}

count=0
for size in $sizes; do
  for lang in en ko; do
    for palette in light dark; do
      shot title "$size" $lang $palette 0 60
      shot tutorial "$size" $lang $palette 1 60
      shot play "$size" $lang $palette 0 200 "40 0 70"
      shot pause "$size" $lang $palette 0 240 "40 0 70" "150 -276 0 top"
      shot setting "$size" $lang $palette 0 100 "40 276 0 top"
      shot drawer "$size" $lang $palette 0 240 "40 0 70" "150 276 0 top"
      shot alert "$size" $lang $palette 0 100 "40 220 -214"
      count=$((count + 7))
    done
  done
  echo "$out/$size"
done
echo "screenshots: $count pictures"

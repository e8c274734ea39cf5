#!/usr/bin/env bash
# Writes the gallery's pictures: every screen and popup of the game in both
# languages and both palettes at the six screen shapes, headless and seeded,
# so the same build writes the same pictures:
#   scripts/screenshots.sh [OUT_DIR]          (default docs/screenshots)
# into OUT_DIR/WxH/SCREEN_LANG_PALETTE.png. ZINTARA_BIN and ZINTARA_DATA_BIN
# name the programs (default: the debug build's); ZINTARA_SHOT_SIZES the
# sizes; ZINTARA_SHOT_KEEP=1 keeps the runs' data and logs (their folder is
# printed). docs/screenshots/README.md shows a selection; only that selection is
# kept in the repository.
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
[ -n "${ZINTARA_SHOT_KEEP:-}" ] && echo "screenshots: runs kept in $work"
trap '[ -z "$server_pid" ] || kill "$server_pid"; [ -n "${ZINTARA_SHOT_KEEP:-}" ] || rm -rf "$work"' EXIT

# Input lines for a point of the GUI's canvas (interface units from the
# centre) as the GUI lays itself out: wide screens on a centred 9:20 strip,
# the top bar and the bottom buttons in the middle of the bands above and
# below the field. "FRAME X Y" taps; "FRAME X Y top|bottom" counts y from
# that band's line; "FRAME X Y drag X2 Y2" swipes over six frames;
# "FRAME back" presses the back key.
tap() {  # tap FRAME ... W H
  python3 - "$@" << 'EOF'
import sys
a = sys.argv[1:]
w, h = int(a[-2]), int(a[-1])
a = a[:-2]
f = int(a[0])
if a[1] == "back":
    print('{"frame": %d, "type": "key", "key": "back"}' % f)
    sys.exit()
box = min(w, 0.45 * h) if w / h > 0.75 else w
ppu = min(box / 720, h / 1280)
cx, cy = box / ppu, h / ppu
band = cy / 2 - max(84, (cy - cx) / 4)
x, y = float(a[1]), float(a[2])
if "top" in a:
    y += band
if "bottom" in a:
    y -= band
points = [(x, y), (x, y)]
if "drag" in a:
    i = a.index("drag")
    x2, y2 = float(a[i + 1]), float(a[i + 2])
    points = [(x + (x2 - x) * k / 5, y + (y2 - y) * k / 5) for k in range(6)]
for k, (px, py) in enumerate(points):
    phase = "began" if k == 0 else "ended" if k == len(points) - 1 else "moved"
    print('{"frame": %d, "type": "touch", "phase": "%s", "id": 0, "x": %.1f, "y": %.1f}'
          % (f + k, phase, w / 2 + px * ppu, h / 2 + py * ppu))
EOF
}

# A saved game one shot from its end: a row of strong bricks on the bottom
# line, which the next descent pushes over it, at a score of 57.
last_turn='{"class":"GameStatus","fields":{"_ballCount":1,"_ballPositionX":0.0,"_ballPositionY":0.36,"_brickData_List":['
for col in 0 1 2 3 4 5; do
  last_turn+="{\"class\":\"BrickData\",\"fields\":{\"_hp\":60,\"_locationX\":$col,\"_locationY\":1}}"
  [ $col -lt 5 ] && last_turn+=,
done
last_turn+='],"_currentScore":57,"_currentTurn":58,"_isGameOver":false,"_pickUpData_List":[],"_shootAngle":0.0,"_shootStarted":false}}'

# The data directory a screen starts from: a first run (tutorial shown), a
# returning player, or the last turn with a best score above it ("over") or
# below it ("record": New Record!), after nine or nineteen games ("rate",
# "facebook": the requests at the next game over's Home).
prepare() {  # prepare DIR KIND PALETTE
  local d=$1 kind=$2 palette=$3
  set_data() { "$data_bin" --data-dir "$d" set "$1" "$2" > /dev/null 2>&1; }
  set_data IsTutorialCleared "$([ "$kind" = first ] && echo false || echo true)"
  [ "$palette" = dark ] && set_data OnDarkMode true
  case $kind in
    over | rate | facebook) set_data Score_Best 100 ;;
    record) set_data Score_Best 40 ;;
  esac
  case $kind in over | record | rate | facebook) set_data GameStatus "$last_turn" ;; esac
  if [ "$kind" = revive ]; then
    # Two shots from the end, so the remote values have come before it.
    set_data Score_Best 100
    set_data GameStatus "${last_turn//_locationY\":1/_locationY\":2}"
    set_data ReviveCount 1
  fi
  [ "$kind" = rate ] && set_data PlayCount 9
  if [ "$kind" = facebook ]; then
    set_data PlayCount 19
    set_data IsRated true
  fi
  return 0
}

# The screens behind the network (the revive offer, the sign-in) talk to a development server of their own on a
# free loopback port, with its example remote values: revive, backup and
# five made-up games. Its secret lives in the environment only.
server_pid=
server_start() {
  local server="${ZINTARA_DEVSERVER_BIN:-$root/build/debug/tools/devserver/zintara-devserver}"
  [ -x "$server" ] || { echo "screenshots: no program $server" >&2; exit 1; }
  ZINTARA_CLIENT_SECRET="$(LC_ALL=C tr -dc A-Za-z0-9 < /dev/urandom 2> /dev/null | head -c 125 || true)"
  export ZINTARA_CLIENT_SECRET
  "$server" --port 0 --data-dir "$work/devserver" \
    --remote-config "$root/tools/devserver/remote-config.example.json" \
    > "$work/devserver.out" 2> "$work/devserver.log" &
  server_pid=$!
  local _
  for _ in $(seq 100); do
    grep -q '^listening on ' "$work/devserver.out" && break
    sleep 0.1
  done
  local port
  port="$(sed -n 's/^listening on 127.0.0.1://p' "$work/devserver.out")"
  [ -n "$port" ] || { cat "$work/devserver.log" >&2; exit 1; }
  export ZINTARA_SERVICE_URI_RELEASE="http://127.0.0.1:$port"
  export ZINTARA_WEB_URI_RELEASE="http://127.0.0.1:$port"
}

# One picture: how its data starts, the taps, the frame photographed.
# Names starting with "net_" run online against the development server.
shot() {  # shot NAME SIZE LANG PALETTE KIND FRAME [TAPS...]
  local name=$1 size=$2 lang=$3 palette=$4 kind=$5 frame=$6
  shift 6
  local w=${size%x*} h=${size#*x} run="$work/$name-$size-$lang-$palette"
  local d="$run/data" script="$run/input.jsonl"
  mkdir -p "$run" "$out/$size"
  prepare "$d" "$kind" "$palette"
  : > "$script"
  while [ $# -gt 0 ]; do
    # shellcheck disable=SC2086
    tap $1 "$w" "$h" >> "$script"
    shift
  done
  local net=--offline
  case $name in net_*) net= ;; esac
  # shellcheck disable=SC2086
  "$bin" --headless $net --seed 22 --lang "$lang" --data-dir "$d" --size "$size" \
    --input "$script" --screenshot-at "$frame:$out/$size/${name}_${lang}_${palette}.png" \
    --frames "$frame" > "$run/log" 2>&1 || { cat "$run/log"; return 1; }
}

# Every picture of one size, language and palette, the runs side by side.
screens() {  # screens SIZE LANG PALETTE
  local size=$1 lang=$2 palette=$3 fire="60 0 -40 drag 0 120" moving="100 0 -40 drag 0 120"
  local pids=()
  shot title "$size" "$lang" "$palette" plain 60 & pids+=($!)
  shot tutorial "$size" "$lang" "$palette" first 60 & pids+=($!)
  shot play "$size" "$lang" "$palette" plain 200 "40 0 70" & pids+=($!)
  shot pause "$size" "$lang" "$palette" plain 240 "40 0 70" "150 -276 0 top" & pids+=($!)
  shot setting "$size" "$lang" "$palette" plain 100 "40 276 0 top" & pids+=($!)
  shot drawer "$size" "$lang" "$palette" plain 240 "40 0 70" "150 276 0 top" & pids+=($!)
  shot alert "$size" "$lang" "$palette" plain 100 "40 220 -214" & pids+=($!)
  shot quit "$size" "$lang" "$palette" plain 120 "40 back" & pids+=($!)
  shot speed_moving "$size" "$lang" "$palette" plain 200 "40 0 70" "$moving" \
    "112 -276 0 bottom" & pids+=($!)
  shot power_moving "$size" "$lang" "$palette" plain 200 "40 0 70" "$moving" \
    "112 276 0 bottom" & pids+=($!)
  shot gameover "$size" "$lang" "$palette" over 420 "$fire" & pids+=($!)
  shot gameover_record "$size" "$lang" "$palette" record 420 "$fire" & pids+=($!)
  shot rating "$size" "$lang" "$palette" rate 720 "$fire" "420 -110 -145" & pids+=($!)
  shot facebook "$size" "$lang" "$palette" facebook 720 "$fire" "420 -110 -145" & pids+=($!)
  shot net_revive "$size" "$lang" "$palette" revive 800 "240 0 -40 drag 0 120" \
    "520 0 -40 drag 0 120" & pids+=($!)
  shot net_signin "$size" "$lang" "$palette" plain 200 "120 -276 0 top" & pids+=($!)
  local failed=0 pid
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  count=$((count + ${#pids[@]}))
  return $failed
}

server_start
count=0
for size in $sizes; do
  for lang in en ko; do
    for palette in light dark; do
      screens "$size" $lang $palette
    done
  done
  echo "$out/$size"
done
echo "screenshots: $count pictures"

#!/usr/bin/env bash
# Writes the gallery's pictures: every screen and popup of the game in both
# languages and both palettes at the six screen shapes, headless and seeded,
# so the same build writes the same pictures:
#   scripts/screenshots.sh [OUT_DIR]          (default docs/screenshots)
# into OUT_DIR/WxH/SCREEN_LANG_PALETTE.png. The popups no flow of the
# desktop game opens are opened directly over the whole game by the popup
# test that checks their layout (tests/ui/app/popups_over_the_game_test.cpp),
# which writes the same names; the web pages over the game come from runs on
# a virtual display of their own. ZINTARA_BIN, ZINTARA_DATA_BIN and
# ZINTARA_POPUP_TESTS_BIN name the programs (default: the debug build's);
# ZINTARA_SHOT_SIZES the sizes; ZINTARA_SHOT_ONLY a pattern of the names to
# write; ZINTARA_SHOT_KEEP=1 keeps the runs' data and logs (their folder is
# printed). docs/screenshots/README.md shows a selection; only that selection
# is kept in the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/screenshots}"
bin="${ZINTARA_BIN:-$root/build/debug/src/zintara}"
data_bin="${ZINTARA_DATA_BIN:-$root/build/debug/tools/zintara-data}"
popup_tests="${ZINTARA_POPUP_TESTS_BIN:-$root/build/debug/tests/ui_screens_tests}"
for b in "$bin" "$data_bin" "$popup_tests"; do
  [ -x "$b" ] || { echo "screenshots: no program $b (build the debug preset first)" >&2; exit 1; }
done
sizes="${ZINTARA_SHOT_SIZES:-1080x1920 1080x2400 1242x2688 1536x2048 1080x1080 720x1280}"
work="$(mktemp -d)"
mkdir -p "$out"
[ -n "${ZINTARA_SHOT_KEEP:-}" ] && echo "screenshots: runs kept in $work"
cleanup() {
  local pid
  for pid in "${server_pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  [ -n "${ZINTARA_SHOT_KEEP:-}" ] || rm -rf "$work"
}
server_pids=()
trap cleanup EXIT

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
# returning player ("signed": signed in), or the last turn with a best
# score above it ("over", "signed_over" for a signed-in player) or
# below it ("record": New Record!), after nine or nineteen games ("rate",
# "facebook": the requests at the next game over's Home).
prepare() {  # prepare DIR KIND PALETTE
  local d=$1 kind=$2 palette=$3 bad=0
  set_data() {
    "$data_bin" --data-dir "$d" set "$1" "$2" > /dev/null 2>&1 ||
      { echo "screenshots: zintara-data could not set $1 in $d" >&2; bad=1; }
  }
  set_data IsTutorialCleared "$([ "$kind" = first ] && echo false || echo true)"
  [ "$palette" = dark ] && set_data OnDarkMode true
  case $kind in
    over | signed_over | rate | facebook) set_data Score_Best 100 ;;
    record) set_data Score_Best 40 ;;
  esac
  case $kind in
    over | signed_over | record | rate | facebook) set_data GameStatus "$last_turn" ;;
  esac
  if [ "$kind" = revive ]; then
    # Two shots from the end, so the remote values have come before it.
    set_data Score_Best 100
    set_data GameStatus "${last_turn//_locationY\":1/_locationY\":2}"
    set_data ReviveCount 1
  fi
  # The requests' waits ran out long ago (a new data directory starts them
  # at its making, so within the same second they would not have).
  if [ "$kind" = rate ] || [ "$kind" = facebook ]; then
    set_data ExpiredTime_RequestRate "2026-01-01T00:00:00+00:00"
    set_data ExpiredTime_RequestFacebookVisit "2026-01-01T00:00:00+00:00"
  fi
  [ "$kind" = rate ] && set_data PlayCount 9
  if [ "$kind" = facebook ]; then
    set_data PlayCount 19
    set_data IsRated true
  fi
  return $bad
}

# The screens behind the network talk to development servers of their own
# on free loopback ports, each answering one way (docs/devserver.md):
#   main       the example remote values (revive, backup, five made-up games)
#              and the built-in notices (two of the server's notice pages)
#   broken     a catalogue that is not a list (the load-failure text)
#   force      the notice answer "success" with the force flag: Force_Update
#   recommend  the same without it: Recommended_Update
#   expired    the main values, every run end answered "expired"
#   rankfail   the same answered "failed"
#   quiet      the example values without notices
# Their secret lives in the environment only. The runs' script waits for
# the network before every frame, so each answer lands in the frame after
# its request however busy the machine is.
server_pids=()
ZINTARA_CLIENT_SECRET="$(LC_ALL=C tr -dc A-Za-z0-9 < /dev/urandom 2> /dev/null | head -c 125 || true)"
export ZINTARA_CLIENT_SECRET
server_start() {  # server_start NAME [SERVER FLAGS...]
  local name=$1
  shift
  local server="${ZINTARA_DEVSERVER_BIN:-$root/build/debug/tools/devserver/zintara-devserver}"
  [ -x "$server" ] || { echo "screenshots: no program $server" >&2; exit 1; }
  "$server" --port 0 --data-dir "$work/server-$name" "$@" \
    > "$work/server-$name.out" 2> "$work/server-$name.log" &
  server_pids+=($!)
  # Out of the job table: only the runs count towards ZINTARA_SHOT_JOBS.
  disown
  local _
  for _ in $(seq 100); do
    grep -q '^listening on ' "$work/server-$name.out" && break
    sleep 0.1
  done
  local port
  port="$(sed -n 's/^listening on 127.0.0.1://p' "$work/server-$name.out")"
  [ -n "$port" ] || { cat "$work/server-$name.log" >&2; exit 1; }
  echo "http://127.0.0.1:$port" > "$work/server-$name.url"
}
servers_start() {
  local example="$root/tools/devserver/remote-config.example.json"
  server_start main --remote-config "$example"
  # A catalogue that is not a list: the load-failure text.
  echo '{"IsBackUpFeature": true, "MoreGames": "none"}' > "$work/broken-config.json"
  server_start broken --remote-config "$work/broken-config.json"
  echo '{"reason": "success", "force": true, "popup": []}' > "$work/force.json"
  server_start force --notices "$work/force.json"
  echo '{"reason": "success", "force": false, "popup": []}' > "$work/recommend.json"
  server_start recommend --notices "$work/recommend.json"
  server_start expired --remote-config "$example" --ranking-end-answer expired
  server_start rankfail --remote-config "$example" --ranking-end-answer failed
  # No notices: the ranking page alone.
  echo '{"reason": "none", "force": false, "popup": []}' > "$work/quiet.json"
  server_start quiet --remote-config "$example" --notices "$work/quiet.json"
  # An account with a backup the backup popup reads: its sign-in on the
  # server, then its record.
  local uid
  uid="$(server_call main signin gallery | sed -n 's/.*"uid": *"\([A-Za-z0-9]*\)".*/\1/p')"
  [ -n "$uid" ] || { echo "screenshots: the backup account was not made" >&2; exit 1; }
  server_call main backup "$uid" > /dev/null
}

# One request of the script itself to a server (the secret in its header):
#   server_call NAME signin ACCOUNT   the session record of a Google sign-in
#   server_call NAME backup UID       that account's backup: 1280 points, 24 December 2026
server_call() {
  python3 - "$(cat "$work/server-$1.url")" "${@:2}" << 'EOF2'
import json, os, sys, urllib.request
url, what, who = sys.argv[1:4]
def post(path, body):
    request = urllib.request.Request(
        url + path, data=json.dumps(body).encode(), method="POST",
        headers={"Content-Type": "application/json",
                 "x-tavrel-client-secret": os.environ["ZINTARA_CLIENT_SECRET"]})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.load(answer)
if what == "signin":
    print(json.dumps(post("/cloud/v1/auth/signin", {"provider": "google.com", "account": who})))
else:
    done = post("/api/v1/inapp/user/info/set",
                {"package": "com.Brellin36.Zintara", "token": who,
                 "user_data": {"BestScore": 1280, "LastBackupDate": "12/24/2026 18:30:00"}})
    assert done.get("result") is True, done
EOF2
}

# One picture: how its data starts, the taps, the frame photographed.
# Names starting with "net_" run online against a development server, the
# cloud's sign-in as on Android, signed in (when a shot signs in) to an
# account of their own unless they read the prepared backup.
shot() {  # shot NAME SIZE LANG PALETTE KIND FRAME [TAPS...]
  local name=$1 size=$2 lang=$3 palette=$4 kind=$5 frame=$6
  shift 6
  if [ -n "${ZINTARA_SHOT_ONLY:-}" ] && ! [[ $name =~ ^(${ZINTARA_SHOT_ONLY})$ ]]; then
    return 0
  fi
  local w=${size%x*} h=${size#*x} run="$work/$name-$size-$lang-$palette"
  local d="$run/data" script="$run/input.jsonl"
  mkdir -p "$run" "$out/$size"
  prepare "$d" "$kind" "$palette" || return 1
  : > "$script"
  while [ $# -gt 0 ]; do
    # shellcheck disable=SC2086
    tap $1 "$w" "$h" >> "$script"
    shift
  done
  local online=(--offline) server=main
  case $name in
    net_* | web_*)
      online=()
      echo "{\"frame\": 1, \"type\": \"wait\", \"until\": \"network\", \"frames\": $frame}" >> "$script"
      ;;
  esac
  case $name in
    net_moregames_failed) server=broken ;;
    net_update_force) server=force ;;
    net_update) server=recommend ;;
    net_reward) online+=(--push SpeedAndPower=30) ;;
    net_ranking_expired) server=expired ;;
    net_ranking_failed) server=rankfail ;;
    web_ranking | web_mypage) server=quiet ;;
  esac
  local account="gallery-$name-$size-$lang-$palette"
  [ "$name" = net_backup ] && account=gallery
  # Signed in before the run: the session file a sign-in leaves.
  case $kind in signed | signed_over) server_call "$server" signin "$account" > "$d/cloud_session" ;; esac
  if [ "$name" = web_mypage ]; then
    # The player's page of an account with the prepared backup.
    server_call "$server" backup "$(sed -n 's/.*"uid": *"\([A-Za-z0-9]*\)".*/\1/p' "$d/cloud_session")" ||
      return 1
  fi
  local url picture="$out/$size/${name}_${lang}_${palette}.png"
  url="$(cat "$work/server-$server.url")"
  local game=(env ZINTARA_SERVICE_URI_RELEASE="$url" ZINTARA_WEB_URI_RELEASE="$url"
    ZINTARA_CLOUD_AS_ANDROID=true ZINTARA_CLOUD_DEV_ACCOUNT="$account"
    "$bin" --headless "${online[@]}" --seed 22 --lang "$lang" --data-dir "$d" --size "$size"
    --input "$script")
  if [[ $name == web_* ]]; then
    # The game goes on until its page has been photographed.
    # shellcheck disable=SC2016
    GTK_PYTHON="$gtk_python" xvfb-run -a -s "-screen 0 ${w}x${h}x24" bash -c \
      '"${@:4}" --web-views --screenshot-at "$1:$2" --frames 10000000 & game=$!
       "$GTK_PYTHON" "$3" "$2" "$0"; done=$?; kill $game; wait $game 2> /dev/null; exit $done' \
      "$picture" "$frame" "$run/game.png" "$work/page-over-game.py" "${game[@]}" \
      > "$run/log" 2>&1 < /dev/null || { cat "$run/log"; return 1; }
  else
    "${game[@]}" --screenshot-at "$frame:$picture" --frames "$frame" > "$run/log" 2>&1 ||
      { cat "$run/log"; return 1; }
  fi
  echo "$name" >> "$work/written"
}

# The runs side by side, at most ZINTARA_SHOT_JOBS at once (default 6).
jobs_max="${ZINTARA_SHOT_JOBS:-6}"
run() {
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  { "$@" || echo "$2 $3 $4 $5" >> "$work/failed"; } &
}

# The pages (notice, ranking) are WebKitGTK windows the game puts over its
# own picture (--web-views); a headless run draws only the game. On a
# virtual display of its own each page's run is photographed as a player
# sees it: the game's frame, and over it the page's window where the game
# placed it, taken from the display once its drawing has settled. Needs
# xvfb-run, xwininfo and Python's GTK bindings (scripts/setup.sh).
web_ready="" gtk_python=""
for p in python3 /usr/bin/python3; do
  if "$p" -c 'import gi; gi.require_version("Gdk", "3.0"); from gi.repository import Gdk' \
    2> /dev/null; then
    gtk_python="$(command -v "$p")"
    break
  fi
done
if command -v xvfb-run > /dev/null && command -v xwininfo > /dev/null && [ -n "$gtk_python" ]; then
  web_ready=1
else
  echo "screenshots: no xvfb-run, xwininfo or Python's GTK bindings: the pages are left out" >&2
fi
cat > "$work/page-over-game.py" << 'EOF2'
# page-over-game.py GAME_PNG OUT_PNG: waits (60 s at most) until the game's
# frame is written and a page's window shows on this display with the same
# picture three times running, then lays the window over the frame.
import re, subprocess, sys, time
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Gdk, GdkPixbuf
game, out = sys.argv[1:3]
def page_window():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for wid, w, h, x, y in re.findall(
            r'(0x[0-9a-f]+) "\w+WebView".*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', tree):
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
        if "IsViewable" in info:
            return int(x), int(y), int(w), int(h)
    return None
root = Gdk.get_default_root_window()
last, same, deadline = None, 0, time.time() + 60
while time.time() < deadline:
    time.sleep(0.3)
    spot = page_window()
    try:
        frame = GdkPixbuf.Pixbuf.new_from_file(game)
    except Exception:
        continue
    if not spot:
        continue
    x, y, w, h = spot
    page = Gdk.pixbuf_get_from_window(root, x, y, w, h)
    pixels = page.get_pixels()
    if len(set(pixels[:: 97])) < 8:  # still blank
        continue
    same = same + 1 if pixels == last else 0
    last = pixels
    if same >= 2:
        page.copy_area(0, 0, min(w, frame.get_width() - x), min(h, frame.get_height() - y),
                       frame, x, y)
        frame.savev(out, "png", [], [])
        sys.exit(0)
sys.exit("no settled page window within 60 s")
EOF2

# Every picture of one size, language and palette.
screens() {  # screens SIZE LANG PALETTE
  local size=$1 lang=$2 palette=$3 fire="60 0 -40 drag 0 120" moving="100 0 -40 drag 0 120"
  run shot title "$size" "$lang" "$palette" plain 60
  run shot tutorial "$size" "$lang" "$palette" first 60
  run shot play "$size" "$lang" "$palette" plain 200 "40 0 70"
  run shot pause "$size" "$lang" "$palette" plain 240 "40 0 70" "150 -276 0 top"
  run shot setting "$size" "$lang" "$palette" plain 100 "40 276 0 top"
  run shot drawer "$size" "$lang" "$palette" plain 240 "40 0 70" "150 276 0 top"
  run shot alert "$size" "$lang" "$palette" plain 100 "40 220 -214"
  run shot quit "$size" "$lang" "$palette" plain 120 "40 back"
  run shot speed_moving "$size" "$lang" "$palette" plain 200 "40 0 70" "$moving" \
    "112 -276 0 bottom"
  run shot power_moving "$size" "$lang" "$palette" plain 200 "40 0 70" "$moving" \
    "112 276 0 bottom"
  run shot gameover "$size" "$lang" "$palette" over 420 "$fire"
  run shot gameover_record "$size" "$lang" "$palette" record 420 "$fire"
  run shot rating "$size" "$lang" "$palette" rate 720 "$fire" "420 -110 -145"
  run shot facebook "$size" "$lang" "$palette" facebook 720 "$fire" "420 -110 -145"
  run shot net_revive "$size" "$lang" "$palette" revive 800 "240 0 -40 drag 0 120" \
    "520 0 -40 drag 0 120"
  run shot net_signin "$size" "$lang" "$palette" plain 200 "120 -276 0 top"
  # Signed in through the sign-in popup's Google button (its answer), then
  # the title's backup button: the prepared backup, then backed up.
  local signin="60 -276 0 top" google="120 0 -20" signed="200 0 -259" close="260 251 327"
  run shot net_signin_done "$size" "$lang" "$palette" plain 240 "$signin" "$google"
  run shot net_backup "$size" "$lang" "$palette" plain 420 "$signin" "$google" "$signed" "$close" \
    "320 0 -470"
  run shot net_backup_done "$size" "$lang" "$palette" plain 520 "$signin" "$google" "$signed" \
    "$close" "320 0 -470" "420 0 -169"
  # The catalogue from the top bar: the banners, or the failure text of a
  # list that is not one.
  run shot net_moregames "$size" "$lang" "$palette" plain 300 "60 150 0 top"
  run shot net_moregames_failed "$size" "$lang" "$palette" plain 300 "60 150 0 top"
  # A signed-in player's last shot: the run's end report answered
  # "expired" or "failed".
  run shot net_ranking_expired "$size" "$lang" "$palette" signed_over 480 "$fire"
  run shot net_ranking_failed "$size" "$lang" "$palette" signed_over 480 "$fire"
  # Alerts the server's answers raise at start: the update notices, and the
  # reward of a push message the app was opened through.
  run shot net_update_force "$size" "$lang" "$palette" plain 200
  run shot net_update "$size" "$lang" "$palette" plain 200
  run shot net_reward "$size" "$lang" "$palette" plain 300
  # The pages over the game: the server's first notice at start, the
  # ranking from the title's button.
  if [ -n "$web_ready" ]; then
    run shot web_notice "$size" "$lang" "$palette" plain 200
    run shot web_ranking "$size" "$lang" "$palette" plain 200 "60 220 -214"
    # Signed in, the top bar's sign-in button opens the player's page.
    run shot web_mypage "$size" "$lang" "$palette" signed 200 "60 -276 0 top"
  fi
}

servers_start
: > "$work/written"
: > "$work/started"
for size in $sizes; do
  for lang in en ko; do
    for palette in light dark; do
      screens "$size" $lang $palette
    done
  done
  echo "$out/$size"
done
wait
if [ -s "$work/failed" ]; then
  echo "screenshots: failed: $(tr '\n' ',' < "$work/failed")" >&2
  exit 1
fi
# The popups opened directly, at the same sizes; dates in one time zone.
size_filter=""
for size in $sizes; do size_filter+="${size_filter:+:}SixShapes/PopUpsOverTheGame.*/${size}_*"; done
if [ -z "${ZINTARA_SHOT_ONLY:-}" ]; then
  TZ=UTC ZINTARA_POPUP_SHOTS="$out" "$popup_tests" --gtest_filter="$size_filter" \
    > "$work/popup-tests.log" 2>&1 || { cat "$work/popup-tests.log"; exit 1; }
fi
# Smaller files with the same look: 256 colours (pngquant, Debian's package),
# when it is installed.
if command -v pngquant > /dev/null; then
  # Only this run's pictures: one already reduced would change again.
  find "$out" -name '*.png' -newer "$work/started" -print0 |
    xargs -0 -r -n 8 -P "$jobs_max" pngquant --force --skip-if-larger --strip --ext .png 256 || true
else
  echo "screenshots: no pngquant (scripts/setup.sh installs it): the pictures stay as drawn" >&2
fi
echo "screenshots: $(wc -l < "$work/written") pictures of the game's flows$(
  [ -z "${ZINTARA_SHOT_ONLY:-}" ] && echo ", and the popups opened directly")"

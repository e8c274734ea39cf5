#!/usr/bin/env bash
# The three programs' command lines: exit codes and what goes to which
# stream. A usage error exits 2 with one line on stderr and nothing on
# stdout.
#   command_lines_test.sh ZINTARA ZINTARA_DATA ZINTARA_DEVSERVER
set -uo pipefail
zintara="$1" zintara_data="$2" devserver="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Nothing of a run lands in the real home.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
export XDG_CACHE_HOME="$work/home/cache" SDL_AUDIODRIVER=dummy
unset SPDLOG_LEVEL
mkdir -p "$HOME" "$work/data"
# A folder no one can write into, root included: a plain file.
touch "$work/plain"
failures=0

# expect CODE STREAM PATTERN PROGRAM ARGS...: the program exits with CODE and
# STREAM (out or err) matches the extended regular expression PATTERN, or
# with "!PATTERN" does not.
expect() {
  local code="$1" stream="$2" pattern="$3"
  shift 3
  local prog="$1"
  shift
  local got
  (cd "$work" && exec "$prog" "$@" >"$work/out" 2>"$work/err")
  got=$?
  local why=""
  [ "$got" = "$code" ] || why="exit $got, not $code"
  if [ "${pattern:0:1}" = "!" ]; then
    grep -Eq -- "${pattern:1}" "$work/$stream" && why="$why; $stream has /${pattern:1}/"
  else
    grep -Eq -- "$pattern" "$work/$stream" || why="$why; $stream lacks /$pattern/"
  fi
  if [ "$code" = 2 ]; then
    [ -s "$work/out" ] && why="$why; a usage error wrote to stdout"
    [ "$(wc -l <"$work/err")" = 1 ] || why="$why; a usage error wrote $(wc -l <"$work/err") lines"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $(basename "$prog") $*: ${why#; }"
    sed 's/^/  out: /' "$work/out" | head -5
    sed 's/^/  err: /' "$work/err" | head -5
    failures=$((failures + 1))
  fi
}

printf '{"frame": 2, "type": "key", "key": "back"}\n' >"$work/script.jsonl"

#      code stream pattern                                    program      arguments
expect 0 out '^Usage:.*zintara'                               "$zintara" --help
expect 0 out '^zintara [0-9]+\.[0-9]+\.[0-9]+$'               "$zintara" --version
expect 2 err '^zintara: The following argument was not expected: --bogus' "$zintara" --bogus
expect 2 err '^zintara: --frames: expected a whole number from 1, got "0"' "$zintara" --headless --frames 0
expect 2 err '^zintara: --turns: expected a whole number from 1' "$zintara" --headless --bot greedy --turns -2
expect 2 err '^zintara: --size: expected WxH'                 "$zintara" --headless --size 12x
expect 2 err '^zintara: --screenshot-at: expected FRAME:PATH' "$zintara" --headless --screenshot-at x:y
expect 2 err '^zintara: --bot: expected random or greedy'     "$zintara" --headless --bot nobody
expect 2 err '^zintara: --turns and --trace need --bot'       "$zintara" --headless --turns 3
expect 2 err '^zintara: --games needs --bot'                  "$zintara" --headless --games 3
expect 2 err '^zintara: --bot-back needs --games'             "$zintara" --headless --bot random --bot-back
expect 2 err '^zintara: --games: expected a whole number from 1' "$zintara" --headless --bot random --games 0
expect 2 err '^zintara: --input and --screenshot-at need --headless' "$zintara" --screenshot-at 1:a.png
expect 2 err '^zintara: --data-dir: expected a path, got an empty one' "$zintara" --headless --data-dir ""
expect 2 err '^zintara: --trace: expected a path'             "$zintara" --headless --bot greedy --trace ""
expect 2 err '^zintara: --input: .*no-such.jsonl'             "$zintara" --headless --input no-such.jsonl
expect 2 err '^zintara: --lang: '                             "$zintara" --headless --lang fr
expect 2 err '^zintara: Could not convert: --seed'            "$zintara" --headless --seed x
expect 1 err 'cannot write the screenshot .*plain/x.png'   "$zintara" --headless --data-dir "$work/data" --offline --screenshot-at 2:plain/x.png
expect 1 err 'cannot write the screenshot .*/no/such/x.png'   "$zintara" --headless --data-dir "$work/data" --offline --screenshot-at 2:/no/such/x.png
expect 1 err 'cannot write the trace file .*plain/t.jsonl' "$zintara" --headless --data-dir "$work/data" --offline --bot greedy --turns 1 --trace plain/t.jsonl
expect 0 err 'frame 2 written to shot.png'                    "$zintara" --headless --data-dir "$work/data" --offline --input script.jsonl --screenshot-at 2:shot.png
[ -s "$work/shot.png" ] || { echo "FAIL: the screenshot was not written"; failures=$((failures + 1)); }

# Odd paths and frames no run could mean.
expect 2 err '^zintara: --input: expected a path, got an empty one' "$zintara" --headless --input ""
expect 2 err '^zintara: --data-dir: ".*plain" is a file, not a folder' "$zintara" --headless --data-dir "$work/plain"
expect 2 err '^zintara: --screenshot-at: expected FRAME:PATH with FRAME from 1 to 10000000' "$zintara" --headless --screenshot-at 10000001:far.png
printf '{"frame": 1000000000, "type": "key", "key": "back"}\n{"frame": 3, "type": "key", "key": "back"}\n' >"$work/far.jsonl"
expect 0 err 'frame 1000000000 is past the last frame' timeout 120 "$zintara" --headless --data-dir "$work/data" --offline --input far.jsonl
grep -q 'zintara: 3 frames' "$work/err" || { echo "FAIL: a script with a frame past the bound did not end at its last sane frame"; failures=$((failures + 1)); }

# Logs: stderr at the chosen level, the file at info whatever the console shows.
log="$XDG_STATE_HOME/zintara/zintara.log"
expect 0 out "^Log file: $log "                               "$zintara" --help
expect 2 err '^zintara: --log-level: '                        "$zintara" --headless --log-level loud
rm -f "$log"
expect 0 err '\[info\] zintara: headless'                     "$zintara" --headless --data-dir "$work/data" --offline --frames 1
expect 0 err '!\[info\]'                                      "$zintara" --headless --data-dir "$work/data" --offline --frames 1 --log-level warn
SPDLOG_LEVEL=error expect 0 err '!\[(info|warning)\]'           "$zintara" --headless --data-dir "$work/data" --offline --frames 1
SPDLOG_LEVEL=off expect 0 err '\[info\] zintara: headless'      "$zintara" --headless --data-dir "$work/data" --offline --frames 1 --log-level info
SPDLOG_LEVEL=loud expect 0 err 'SPDLOG_LEVEL "loud" holds no level' "$zintara" --headless --data-dir "$work/data" --offline --frames 1
[ "$(grep -c '\] \[info\] zintara: headless [0-9]' "$log")" = 5 ] ||
  { echo "FAIL: the log file does not hold every run's info lines"; failures=$((failures + 1)); }
expect 0 err '!\[info\]'                                      "$zintara_data" --data-dir "$work/data" dump --log-level warn

# The window (under a display only): its size is remembered for the next launch.
if [ -n "${DISPLAY:-}" ]; then
  expect 0 err 'zintara: window 400x700,'                     "$zintara" --frames 5 --offline --data-dir "$work/win" --size 400x700 --log-level info
  expect 0 err 'zintara: window 400x700,'                     "$zintara" --frames 5 --offline --data-dir "$work/win" --log-level info
  expect 0 err 'full screen on'                               "$zintara" --frames 5 --offline --data-dir "$work/win" --fullscreen --log-level info
  expect 0 err 'zintara: window 400x700,'                     "$zintara" --frames 5 --offline --data-dir "$work/win" --log-level info
fi
# Without one the window says so at once instead of drawing nowhere.
expect 1 err '^\[.*\] \[error\] no display'                   env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zintara" --data-dir "$work/data" --offline

# A crash: the signal's own status, and its report on stderr and in the log.
(cd "$work" && exec "$zintara" --headless --offline --data-dir "$work/data" --bot greedy \
  >"$work/out" 2>"$work/err") &
game=$!
for _ in $(seq 1 600); do
  grep -q 'zintara: bot "greedy" plays' "$work/err" && break
  sleep 0.05
done
kill -SEGV "$game"
wait "$game"
code=$?
[ "$code" = 139 ] || { echo "FAIL: a crash exited $code, not 139 (SIGSEGV)"; failures=$((failures + 1)); }
grep -q 'crashed on signal 11 (SIGSEGV' "$work/err" && grep -Eq '^#[0-9]+ .* in main( |$)' "$work/err" ||
  { echo "FAIL: no crash report on stderr"; tail -5 "$work/err"; failures=$((failures + 1)); }
grep -q '\[critical\] zintara: crashed on signal 11' "$log" && grep -Eq ' in (zintara::)?run_application' "$log" ||
  { echo "FAIL: no crash report in the log file"; failures=$((failures + 1)); }

expect 0 out '^Usage:.*zintara-data'                          "$zintara_data" --help
expect 0 out '^zintara-data [0-9]+\.[0-9]+\.[0-9]+$'          "$zintara_data" --version
expect 2 err '^zintara-data: A subcommand is required'        "$zintara_data"
expect 2 err '^zintara-data: The following argument was not expected: --bogus' "$zintara_data" dump --bogus
expect 2 err '^zintara-data: NAME is required'                "$zintara_data" --data-dir "$work/data" set
expect 2 err '^zintara-data: --data-dir: expected a path'     "$zintara_data" --data-dir "" dump
expect 1 err 'no data directory at /no/such/dir'              "$zintara_data" --data-dir /no/such/dir dump
expect 1 err 'no data directory at /no/such/dir'              "$zintara_data" dump --data-dir /no/such/dir
expect 1 err "no data directory at $XDG_DATA_HOME/zintara"    "$zintara_data" dump
expect 0 out '"data_dir"'                                     "$zintara_data" dump --data-dir "$work/data"
expect 0 err "made the data directory $work/fixture"          "$zintara_data" set Score_Best 120 --data-dir "$work/fixture"
expect 0 out '"_score_Best": 120'                             "$zintara_data" --data-dir "$work/fixture" dump

expect 0 out '^Usage:.*zintara-devserver'                     "$devserver" --help
expect 0 out '^zintara-devserver [0-9]+\.[0-9]+\.[0-9]+$'     "$devserver" --version
expect 2 err '^zintara-devserver: The following argument was not expected: --bogus' "$devserver" --bogus
expect 2 err '^zintara-devserver: --data-dir is required'     "$devserver" --port 0
expect 2 err '^zintara-devserver: --data-dir: expected a path' "$devserver" --data-dir ""
expect 2 err '^zintara-devserver: --port: '                   "$devserver" --port 70000 --data-dir "$work/data"
expect 2 err '^zintara-devserver: --ranking-end-answer: expected a reason' "$devserver" --data-dir "$work/data" --ranking-end-answer ""
ZINTARA_CLIENT_SECRET="" expect 2 err '^zintara-devserver: no client secret' "$devserver" --data-dir "$work/data"

[ "$failures" = 0 ] || exit 1
echo "ok"

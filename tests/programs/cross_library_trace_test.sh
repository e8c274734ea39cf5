#!/usr/bin/env bash
# The same seed, data and input play the same game whatever C++ library the
# program was built with: two builds of zintara (one on libstdc++, one on
# libc++) each play seeded 25-turn bot games from an empty data directory,
# and their traces must be the same bytes.
#   cross_library_trace_test.sh ZINTARA_A ZINTARA_B
set -uo pipefail
a="$1" b="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
export XDG_CACHE_HOME="$work/home/cache" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
mkdir -p "$HOME"
failures=0

for bot in random greedy; do
  for seed in 7 20261225; do
    for side in a b; do
      prog="$a"
      [ "$side" = b ] && prog="$b"
      mkdir -p "$work/$side-$bot-$seed"
      if ! "$prog" --headless --offline --seed "$seed" --data-dir "$work/$side-$bot-$seed/data" \
          --bot "$bot" --turns 25 --trace "$work/$side-$bot-$seed/trace.jsonl" \
          >"$work/$side-$bot-$seed/out" 2>&1; then
        echo "FAIL: $prog (bot $bot, seed $seed) did not finish"
        tail -5 "$work/$side-$bot-$seed/out"
        failures=$((failures + 1))
      fi
    done
    ta="$work/a-$bot-$seed/trace.jsonl" tb="$work/b-$bot-$seed/trace.jsonl"
    lines=$(wc -l <"$ta" 2>/dev/null || echo 0)
    if [ "$lines" -lt 2 ]; then
      echo "FAIL: bot $bot, seed $seed: the trace has $lines lines"
      failures=$((failures + 1))
    elif ! cmp -s "$ta" "$tb"; then
      echo "FAIL: bot $bot, seed $seed: the traces differ; first difference:"
      diff "$ta" "$tb" | head -4
      failures=$((failures + 1))
    else
      echo "ok: bot $bot, seed $seed: $lines identical lines"
    fi
  done
done
exit $((failures > 0))

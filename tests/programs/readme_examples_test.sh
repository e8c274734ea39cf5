#!/usr/bin/env bash
# Runs the README's headless command examples exactly as written, from a
# folder that holds the repository's docs/, with the built programs on PATH
# and a home of its own; each must exit 0 and write the files it names.
#   readme_examples_test.sh SOURCE_DIR PROGRAM_DIR...
set -uo pipefail
src="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
export XDG_CACHE_HOME="$work/home/cache" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$work/top"
ln -s "$src/docs" "$work/top/docs"
for dir in "$@"; do PATH="$dir:$PATH"; done
export PATH

# The commands of the ```sh blocks, continuation lines joined.
mapfile -t commands < <(awk '
  /^```sh$/ { inside = 1; next }
  /^```/ { inside = 0; next }
  inside {
    line = $0
    if (sub(/\\$/, "", line)) { held = held line; next }
    print held line
    held = ""
  }' "$src/README.md")

failures=0
ran=0
for command in "${commands[@]}"; do
  [[ "$command" == zintara*--headless* ]] || continue
  ran=$((ran + 1))
  (cd "$work/top" && bash -c "$command") >"$work/out" 2>"$work/err"
  code=$?
  if [ "$code" != 0 ]; then
    echo "FAIL (exit $code): $command"
    tail -5 "$work/err"
    failures=$((failures + 1))
    continue
  fi
  # The files it names: screenshots and traces.
  for named in $(grep -Eo -- '--(screenshot-at [0-9]+:|trace )[^ ]+' <<<"$command" |
    sed -E 's/^--screenshot-at [0-9]+://; s/^--trace //'); do
    [ -s "$work/top/$named" ] || { echo "FAIL: no $named from: $command"; failures=$((failures + 1)); }
  done
done
[ "$ran" -gt 0 ] || { echo "FAIL: the README has no headless example"; exit 1; }
[ "$failures" = 0 ] || exit 1
echo "ok: $ran examples"

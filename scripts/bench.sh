#!/usr/bin/env bash
# Builds the release programs and benchmarks and runs every benchmark; each
# prints its figures and ratios beside their goals.
#   scripts/bench.sh [BENCHMARK OPTIONS]  full runs, after setting up the machine
#   scripts/bench.sh --once               each benchmark once, briefly: a broken
#                                         benchmark fails (CI, after setup.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
once=0
if [ "${1:-}" = "--once" ]; then
  once=1
  shift
else
  bash scripts/setup.sh
fi
# The one-shot run (a clean clone in CI) builds no tests; a full run keeps
# the release build's tests configured.
if [ "$once" = 1 ]; then
  cmake --preset release -DZINTARA_TESTS=OFF >/dev/null
else
  cmake --preset release -DZINTARA_TESTS=ON >/dev/null
fi
cmake --build --preset release
args=("$@")
if [ "$once" = 1 ]; then
  args=(--benchmark_min_time=0.05 --benchmark_repetitions=1 "$@")
fi
for b in build/release/bench/*_bench; do
  echo "== $b"
  # The window's cold start needs a display; without one, a virtual one.
  if [ "$(basename "$b")" = cold_start_bench ] && [ -z "${DISPLAY:-}" ] &&
    command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$b" "${args[@]}"
  else
    "$b" "${args[@]}"
  fi
done

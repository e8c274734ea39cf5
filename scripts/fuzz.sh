#!/usr/bin/env bash
# Fuzzes the record loader for a bounded time (default 30 s):
#   scripts/fuzz.sh [SECONDS]
# Builds fuzz/ with clang in build/fuzz (separate from the normal build),
# starts from the seed records in fuzz/corpus/ and exits non-zero when the
# fuzzer finds a crash (the crashing input is left in build/fuzz/findings/).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-${ZINTARA_FUZZ_SECONDS:-30}}"
build="$root/build/fuzz"
cxx="${ZINTARA_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}"

mkdir -p "$root/build"
generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER="$cxx" > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target record_loader_fuzz

# The fuzzer grows its working corpus; the committed seeds stay as they are.
mkdir -p "$build/corpus" "$build/findings"
cp -n "$root"/fuzz/corpus/* "$build/corpus/" 2> /dev/null || true

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/record_loader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/findings/" -print_final_stats=1 "$build/corpus"

#!/usr/bin/env bash
# Fuzzes the record loader and the backend's answer decoders for a bounded
# total time (default 30 s, shared evenly between the two targets):
#   scripts/fuzz.sh [SECONDS]
# Builds fuzz/ with clang in build/fuzz (separate from the normal build;
# ZINTARA_FUZZ_BUILD moves it), starts each target from its seeds in
# fuzz/corpus/ and fuzz/backend_corpus/ and exits non-zero when a fuzzer
# finds a crash (the crashing input is left in build/fuzz/findings/, named
# after its target).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-${ZINTARA_FUZZ_SECONDS:-30}}"
build="${ZINTARA_FUZZ_BUILD:-$root/build/fuzz}"
cxx="${ZINTARA_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}"

# target, committed seeds, working corpus
targets=(
  "record_loader_fuzz $root/fuzz/corpus $build/corpus"
  "backend_decoders_fuzz $root/fuzz/backend_corpus $build/corpus-backend"
)
share=$((seconds / ${#targets[@]}))
((share >= 1)) || share=1

mkdir -p "$(dirname "$build")"
generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER="$cxx" > "$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target record_loader_fuzz backend_decoders_fuzz

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/findings"
status=0
for entry in "${targets[@]}"; do
  read -r name seeds corpus <<< "$entry"
  # The fuzzer grows its working corpus; the committed seeds stay as they are.
  mkdir -p "$corpus"
  cp -n "$seeds"/* "$corpus/" 2> /dev/null || true
  echo "== $name for $share s"
  "$build/$name" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "$corpus" || status=1
done
exit "$status"

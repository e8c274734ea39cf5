#!/usr/bin/env bash
# Fuzzes every reader of outside input for a bounded total time (default
# 180 s, shared evenly between the targets):
#   scripts/fuzz.sh [SECONDS]
# The targets: the record loader, the backend's answer decoders, the
# settings file, the headless input script, the remote configuration, the
# cloud routes' answers and the stored session, the push message arguments,
# the web-view page messages and the development server's routes.
# Builds fuzz/ with clang, ASan and UBSan in build/fuzz (separate from the
# normal build; ZINTARA_FUZZ_BUILD moves it), starts each target from its
# seeds in fuzz/corpora/<target>/ and exits non-zero when a fuzzer finds a
# crash (the crashing input is left in build/fuzz/findings/, named after its
# target). ZINTARA_FUZZ_TARGETS="a b" runs only those targets.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-${ZINTARA_FUZZ_SECONDS:-180}}"
build="${ZINTARA_FUZZ_BUILD:-$root/build/fuzz}"
cxx="${ZINTARA_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}"
cc="${ZINTARA_FUZZ_CC:-$(command -v clang || command -v clang-14)}"

all=(record_loader backend_decoders settings input_script remote_config cloud_answers
     push_arguments web_view_messages devserver_routes)
read -r -a targets <<< "${ZINTARA_FUZZ_TARGETS:-${all[*]}}"
share=$((seconds / ${#targets[@]}))
((share >= 1)) || share=1

mkdir -p "$(dirname "$build")"
generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" "${launcher[@]}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
      > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/findings"
status=0
for name in "${targets[@]}"; do
  seeds="$root/fuzz/corpora/$name"
  corpus="$build/corpus/$name"
  # The fuzzer grows its working corpus; the committed seeds stay as they are.
  mkdir -p "$corpus"
  cp -n "$seeds"/* "$corpus/" 2> /dev/null || true
  echo "== ${name}_fuzz for $share s"
  log="$build/findings/$name.log"
  if "$build/${name}_fuzz" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "$corpus" > "$log" 2>&1; then
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units)' "$log" || true
  else
    # The report and its stack; the log holds everything.
    grep -E '^(==|SUMMARY|    #|Test unit written)' "$log" | head -60 || true
    echo "!! ${name}_fuzz found a crash; see $log"
    status=1
  fi
done
exit "$status"

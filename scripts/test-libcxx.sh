#!/usr/bin/env bash
# Builds the libcxx preset (clang with libc++ and libc++abi, the C++ library
# of the phone toolchains; the benchmarks, the development server and the
# web views are left out) and runs its tests. With the debug build's zintara
# there (scripts/test.sh), the cross-library trace test compares the seeded
# games of both builds byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
reference=()
if [ -x build/debug/src/zintara ]; then
  reference=(-DZINTARA_TRACE_REFERENCE="$PWD/build/debug/src/zintara")
fi
cmake --preset libcxx "${reference[@]}" >/dev/null
cmake --build --preset libcxx

jobs=$(nproc)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset libcxx -j "$jobs"
fi
exec ctest --preset libcxx -j "$jobs"

#!/usr/bin/env bash
# The Java side of the Android build compiles (all warnings as errors)
# against the stand-ins of the Android, SDL and Play-services classes it
# calls (tests/android/stand_ins), so it cannot rot without the Android SDK.
#   android_java_test.sh JAVAC SOURCE_DIR
set -euo pipefail
javac="$1" src="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
mapfile -t sources < <(find "$src/platform/android" "$src/tests/android/stand_ins" -name '*.java')
"$javac" -Xlint:all -Werror -d "$out" "${sources[@]}"
for class in com/Brellin36/Zintara/ZintaraActivity com/Brellin36/Zintara/ZintaraBridge; do
  [ -f "$out/$class.class" ] || { echo "FAIL: $class.class was not made"; exit 1; }
done
echo "ok: ${#sources[@]} Java files"

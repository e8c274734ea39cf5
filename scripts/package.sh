#!/usr/bin/env bash
# Builds the Debian package from the release build and checks it: the files
# a player's machine gets and the Depends line (the libraries the programs
# link, found by dpkg-shlibdeps, and the font packages). Installs nothing.
#   scripts/package.sh    after setup.sh; reuses build/release when it is there
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ ! -f "$build/CPackConfig.cmake" ]; then
  cmake --preset release -DZINTARA_TESTS=OFF >/dev/null
fi
cmake --build --preset release --target zintara zintara-data zintara-devserver zintara-man
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B package >/dev/null)
deb="$(ls "$build"/package/zintara_*_*.deb)"
echo "package: $deb"

fail() { echo "package: $*" >&2; exit 1; }
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/zintara ./usr/bin/zintara-data ./usr/bin/zintara-devserver \
  ./usr/lib/zintara/zintara_webkit_module.so \
  ./usr/share/applications/com.brellin36.zintara.desktop \
  ./usr/share/metainfo/com.brellin36.zintara.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/zintara.svg \
  ./usr/share/icons/hicolor/256x256/apps/zintara.png \
  ./usr/share/man/man6/zintara.6.gz ./usr/share/man/man1/zintara-devserver.1.gz; do
  grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done
if grep -E '\.(a|h|cmake)$|_tests$|_bench$' <<<"$contents"; then fail "build files in the package"; fi

# The long description: continuation lines as apt shows them, no list separators.
description="$(dpkg-deb -f "$deb" Description)"
if grep -q '^ *;' <<<"$description"; then fail "the description has a stray ';': $description"; fi
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "the description has no long text"
if awk 'length > 80' <<<"$description" | grep -q .; then fail "a description line is over 80 columns"; fi

depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
# libwebkit2gtk-4.1-0 comes from the web-view module the game loads at run time.
for p in fonts-nanum fonts-lato libwebkit2gtk-4.1-0 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d2 \
  libspdlog1.10-fmt9 libsqlite3-0 libcurl4 libc6 libstdc++6; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p"
done
if grep -q -- '-dev$' <<<"$names"; then fail "Depends names a -dev package"; fi
echo "package: ok"

#!/usr/bin/env bash
# Installs the build into a staging root (DESTDIR) as a package would, checks
# what landed where, validates the menu entry, the metadata and the manual
# pages, and runs the installed game headless from there.
#   staging_install_test.sh CMAKE BUILD_DIR
set -uo pipefail
cmake="$1" build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
export XDG_CACHE_HOME="$work/home/cache" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

share="$stage/usr/share"
for f in usr/bin/zintara usr/bin/zintara-data usr/bin/zintara-devserver \
  usr/share/applications/com.brellin36.zintara.desktop \
  usr/share/metainfo/com.brellin36.zintara.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/zintara.svg \
  usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/zintara.png \
  usr/share/man/man6/zintara.6.gz usr/share/man/man6/zintara-data.6.gz \
  usr/share/man/man1/zintara-devserver.1.gz; do
  [ -s "$stage/$f" ] || fail "not installed: /$f"
done
# Only what a player needs: no tests, benchmarks or static libraries.
extra="$(cd "$stage" && find . -type f | grep -Ev '^\./usr/(bin/zintara(-data|-devserver)?|lib/zintara/zintara_webkit_module\.so|share/(applications|metainfo|icons|man|zintara)/.*)$')"
[ -z "$extra" ] || fail "installed beyond the product: $extra"
# The web-view module where the installed game looks for it, when built.
if [ -f "$build/src/zintara_webkit_module.so" ]; then
  [ -s "$stage/usr/lib/zintara/zintara_webkit_module.so" ] || fail "not installed: the web-view module"
fi

desktop-file-validate "$share/applications/com.brellin36.zintara.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$share/metainfo/com.brellin36.zintara.metainfo.xml" \
  >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "AppStream metadata"; }
grep -q '^Exec=zintara$' "$share/applications/com.brellin36.zintara.desktop" || fail "Exec is not zintara on PATH"
# Under a home prefix the menu entry names the program by its path, as the
# session's PATH may lack ~/.local/bin.
"$cmake" --install "$build" --prefix "$work/local" >"$work/install.log" 2>&1 || fail "install to a prefix"
local_entry="$work/local/share/applications/com.brellin36.zintara.desktop"
grep -qxF "Exec=$work/local/bin/zintara" "$local_entry" || fail "Exec under a home prefix: $(grep Exec "$local_entry")"
desktop-file-validate "$local_entry" || fail "desktop entry under a home prefix"
pages="man6/zintara.6.gz man6/zintara-data.6.gz man1/zintara-devserver.1.gz"
for page in $pages; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page: $warnings"
  # gzip -n: no file name or time stamp inside, so every build gives the same bytes.
  [ "$(od -An -tu4 -j4 -N4 "$share/man/$page" | tr -d ' ')" = 0 ] || fail "$page carries a time stamp"
done
[ -z "$(find "$share/man" -type f ! -name '*.gz')" ] || fail "uncompressed manual pages"
# The icon PNGs are what their folders say.
for size in 16 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/zintara.png"
  dims="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")"
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

# The installed game, from elsewhere, on PATH.
cd "$work"
PATH="$stage/usr/bin:$PATH"
for p in zintara zintara-data zintara-devserver; do
  "$p" --version | grep -Eq "^$p [0-9]" || fail "$p --version"
done
# The metadata and the manual pages name the version the program says.
version="$(zintara --version | cut -d' ' -f2)"
grep -q "<release version=\"$version\"" "$share/metainfo/com.brellin36.zintara.metainfo.xml" ||
  fail "the AppStream release is not $version"
for page in $pages; do
  gzip -dc "$share/man/$page" | grep -q "\"Zintara $version\"" || fail "$page is not of version $version"
done
zintara --headless --offline --seed 3 --data-dir "$work/data" --screenshot-at 30:"$work/shot.png" \
  >"$work/out" 2>"$work/err" || { cat "$work/err"; fail "the installed game did not run"; }
[ -s "$work/shot.png" ] || fail "the installed game wrote no picture"
# Its data at run time: the fonts of the packages it depends on.
grep -E '===== font: .*(not found|could not)' "$work/err" && fail "the installed game lacks its fonts"
zintara-data --data-dir "$work/data" dump | grep -q '"data_dir"' || fail "zintara-data on the game's data"

[ "$failures" = 0 ] || exit 1
echo "ok"

#!/usr/bin/env bash
# Includes point down the layers. A file under src/ may include files of its
# own layer and of the layers its layer builds on (LAYERS, followed through);
# never a layer above it, nor one beside it that it does not build on. SDL
# is included only by the engine, the platform and the application; Box2D
# only by the physics adapter. Prints every include that breaks this and
# exits 1; exits 0 when there is none.
#
#   scripts/check-layers.sh [SOURCE_DIR]   (default: the repository's src/)
set -euo pipefail

src="${1:-$(dirname "$0")/../src}"
if [ ! -d "$src" ]; then
  echo "check-layers: no source folder $src" >&2
  exit 2
fi

# The layers, lowest first, each with the layers it builds on directly. A
# layer is a folder of src/ with its subfolders (a deeper folder named here
# is a layer of its own); src/main.cpp belongs to app. The libraries of
# src/CMakeLists.txt link along the same lines.
LAYERS='
engine:
physics: engine
platform: engine
game/color: engine
ui/toolkit: game/color
data: platform game/color
demo: data
game/field: data physics
game/input: game/field
game/shooting: game/field
game/core: game/input game/shooting
online: data
ui/text: data
ui/popups: ui/toolkit ui/text game/core online
ui/gui: ui/popups
ui/app: ui/gui
app: ui/app demo
'
SDL_LAYERS='engine platform app'
BOX2D_LAYERS='physics'

cd "$src"
files=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort)
if [ -z "$files" ]; then
  echo "check-layers: no sources under $src" >&2
  exit 2
fi

# shellcheck disable=SC2086
awk -v layers="$LAYERS" -v sdl="$SDL_LAYERS" -v box2d="$BOX2D_LAYERS" '
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; ++i) {
      if (lines[i] !~ /:/) continue
      name = lines[i]
      sub(/:.*/, "", name)
      rest = lines[i]
      sub(/^[^:]*:/, "", rest)
      if (name in known) {
        printf "check-layers: %s is listed twice\n", name
        config_error = 1
        exit
      }
      known[name] = 1
      order[++count] = name
      m = split(rest, deps, " ")
      for (j = 1; j <= m; ++j) {
        if (!(deps[j] in known)) {
          printf "check-layers: %s builds on %s, which is not listed above it\n", name, deps[j]
          config_error = 1
          exit
        }
        below[name, deps[j]] = 1
        # Everything a lower layer builds on, this one builds on too.
        for (k = 1; k < count; ++k)
          if ((deps[j], order[k]) in below) below[name, order[k]] = 1
      }
    }
    split(sdl, s, " ");   for (k in s) may_sdl[s[k]] = 1
    split(box2d, b, " "); for (k in b) may_box2d[b[k]] = 1
    bad = 0
  }
  # The layer of a path: the longest layer name that is its folder or a
  # parent of it; "" when none is.
  function layer_of(path,    dir, best, name) {
    dir = path
    sub(/\/[^\/]*$/, "", dir)
    if (dir == path) return ""
    best = ""
    for (name in known)
      if ((dir == name || index(dir, name "/") == 1) && length(name) > length(best)) best = name
    return best
  }
  function complain(msg) {
    printf "src/%s:%d: %s\n", FILENAME, FNR, msg
    bad = 1
  }
  FNR == 1 {
    own = (FILENAME == "main.cpp") ? "app" : layer_of(FILENAME)
    if (own == "") {
      printf "src/%s: its folder is in no layer; add it to the order in scripts/check-layers.sh\n", FILENAME
      bad = 1
    }
  }
  own != "" && /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    if (index(target, "/") == 0) next  # beside the file: its own layer
    other = layer_of(target)
    if (other == "") next  # not a src/ path (a library'"'"'s own header)
    if (other == own || (own, other) in below) next
    if ((other, own) in below)
      complain(own " includes " target ", of " other ", a layer above it")
    else
      complain(own " includes " target ", of " other ", which it does not build on")
    next
  }
  own != "" && /^[ \t]*#[ \t]*include[ \t]*<(SDL2\/)?SDL[^>]*>/ {
    if (!(own in may_sdl)) complain(own " includes SDL; only " sdl " do")
    next
  }
  own != "" && /^[ \t]*#[ \t]*include[ \t]*<box2d\// {
    if (!(own in may_box2d)) complain(own " includes Box2D; only " box2d " does")
    next
  }
  END { exit config_error ? 2 : bad }
' $files

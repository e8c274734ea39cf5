#!/usr/bin/env bash
# Includes point down the layers. A file under src/ may include files of its
# own layer and of the layers on the lines above its own in LAYERS; never a
# layer below, nor a sibling on its own line. SDL is included only by the
# engine, the platform and the application; Box2D only by the physics
# adapter. Prints every include that breaks this and exits 1; exits 0 when
# there is none.
#
#   scripts/check-layers.sh [SOURCE_DIR]   (default: the repository's src/)
set -euo pipefail

src="${1:-$(dirname "$0")/../src}"
if [ ! -d "$src" ]; then
  echo "check-layers: no source folder $src" >&2
  exit 2
fi

# The layers, lowest first. A layer is a folder of src/ with its subfolders
# (a deeper folder named here is a layer of its own); layers on one line are
# siblings. src/main.cpp belongs to app.
LAYERS='
engine
physics platform
game/color
ui/toolkit
data
game/field
game/input game/shooting
game/core online ui/text
ui/popups
ui/gui
ui/app
app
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
    rank_no = 0
    for (i = 1; i <= n; ++i) {
      m = split(lines[i], names, " ")
      if (m == 0) continue
      ++rank_no
      for (j = 1; j <= m; ++j) rank[names[j]] = rank_no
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
    for (name in rank)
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
    if (rank[other] > rank[own])
      complain(own " includes " target ", of " other ", a layer above it")
    else if (rank[other] == rank[own] && other != own)
      complain(own " includes " target ", of its sibling " other)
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
  END { exit bad }
' $files

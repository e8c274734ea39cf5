#!/usr/bin/env bash
# The include-layer check: quiet on a tree whose includes point down, and
# names every include that goes up, to a layer beside it, to SDL or to Box2D
# where it does not belong, and every file in a folder of no layer.
#   check_layers_test.sh CHECK_LAYERS_SCRIPT
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# put FILE LINE...: writes the lines into the tree's FILE.
put() {
  local file="$work/src/$1"
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

put engine/node.h '#pragma once' '#include <SDL2/SDL.h>'
put engine/sdl/window.cpp '#include "engine/node.h"' '#include <SDL2/SDL_video.h>'
put physics/world.cpp '#include <box2d/box2d.h>' '#include "engine/node.h"'
put game/field/brick.cpp '#include "brick.h"' '#include "physics/world.h"' '#include <vector>'
put game/core/in_game.cpp '#include "game/field/brick.h"' '#include "game/input/swipe.h"'
put ui/popups/pop_up.cpp '#include "ui/toolkit/ui_label.h"' '#include "game/core/in_game.h"' \
  '#include "physics/world.h"'
put main.cpp '#include "app/app_runner.h"' '#include <SDL2/SDL_main.h>'
bash "$check" "$work/src" >"$work/out" 2>&1
code=$?
if [ "$code" != 0 ]; then
  echo "FAIL: a tree whose includes point down: exit $code"
  cat "$work/out"
  failures=$((failures + 1))
fi

put game/field/stage.cpp '#include "game/core/in_game_state.h"'
put game/input/calc.cpp '#include "game/shooting/ball.h"'
put ui/popups/alert.cpp '#include "ui/gui/gui_controller.h"'
put ui/toolkit/label.cpp '#include "data/font_holder.h"'
put ui/text/choice.cpp '#include <SDL2/SDL_locale.h>'
put game/shooting/ball.cpp '#include <box2d/b2_body.h>'
put gizmo/thing.cpp '#include "engine/node.h"'
put game/core/look.cpp '#include "ui/toolkit/ui_sprite.h"'
bash "$check" "$work/src" >"$work/out" 2>&1
code=$?
[ "$code" = 1 ] || {
  echo "FAIL: a tree with faults: exit $code, not 1"
  failures=$((failures + 1))
}
for want in \
  'src/game/field/stage.cpp:1: game/field includes game/core/in_game_state.h, of game/core, a layer above it' \
  'src/game/input/calc.cpp:1: game/input includes game/shooting/ball.h, of game/shooting, which it does not build on' \
  'src/ui/popups/alert.cpp:1: ui/popups includes ui/gui/gui_controller.h, of ui/gui, a layer above it' \
  'src/ui/toolkit/label.cpp:1: ui/toolkit includes data/font_holder.h, of data, which it does not build on' \
  'src/ui/text/choice.cpp:1: ui/text includes SDL' \
  'src/game/shooting/ball.cpp:1: game/shooting includes Box2D' \
  'src/game/core/look.cpp:1: game/core includes ui/toolkit/ui_sprite.h, of ui/toolkit, which it does not build on' \
  'src/gizmo/thing.cpp: its folder is in no layer'; do
  grep -qF -- "$want" "$work/out" || {
    echo "FAIL: the check does not say: $want"
    failures=$((failures + 1))
  }
done
[ "$(wc -l <"$work/out")" = 8 ] || {
  echo "FAIL: $(wc -l <"$work/out") lines for 8 faults:"
  cat "$work/out"
  failures=$((failures + 1))
}

[ "$failures" = 0 ] && echo "check-layers: all cases pass"
exit $((failures > 0))

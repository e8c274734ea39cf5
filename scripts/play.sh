#!/usr/bin/env bash
# Sets up the machine, builds the game and opens its window, with the local
# development server (docs/devserver.md) beside it on 127.0.0.1:8787.
# Without a display it cannot open a window: it then runs the game headless
# for two seconds and writes what it showed to build/zintara-preview.png.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zintara zintara-data zintara-devserver

# The game's data directory: --data-dir when given, else the desktop default.
data_dir=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --data-dir) data_dir="${args[$((i + 1))]:-}" ;;
    --data-dir=*) data_dir="${args[$i]#--data-dir=}" ;;
  esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display here, so no window can open."
  echo "play: running headless instead; the picture goes to build/zintara-preview.png"
  # A look only: offline, and in a data directory of its own unless one is
  # given, so the player's saved game is left as it is.
  preview=()
  if [ -z "$data_dir" ]; then
    preview_dir="$(mktemp -d)"
    trap 'rm -rf "$preview_dir"' EXIT
    preview=(--data-dir "$preview_dir")
  fi
  status=0
  ./build/release/src/zintara --headless --offline --frames 120 \
    --screenshot-at 120:build/zintara-preview.png "${preview[@]}" "$@" || status=$?
  exit "$status"
fi

if [ -z "$data_dir" ]; then
  case "${XDG_DATA_HOME:-}" in
    /*) data_dir="$XDG_DATA_HOME/zintara" ;;
    *) data_dir="$HOME/.local/share/zintara" ;;
  esac
fi
mkdir -p "$data_dir/devserver"

# A fresh secret for every run, handed over in the environment only, so it
# shows in no process list and no file.
ZINTARA_CLIENT_SECRET="$(LC_ALL=C tr -dc A-Za-z0-9 </dev/urandom 2>/dev/null | head -c 125 || true)"
export ZINTARA_CLIENT_SECRET

server_out="$(mktemp)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The cloud's remote values (the backup button, the revive, the catalogue of
# other games): the player's own file when written, else the example.
server_args=(--port 8787 --data-dir "$data_dir/devserver")
if [ -f "$data_dir/devserver/remote-config.json" ]; then
  server_args+=(--remote-config "$data_dir/devserver/remote-config.json")
else
  server_args+=(--remote-config tools/devserver/remote-config.example.json)
fi
./build/release/tools/devserver/zintara-devserver "${server_args[@]}" \
  >"$server_out" 2>>"$data_dir/devserver/devserver.log" &
server_pid=$!
for _ in $(seq 1 50); do
  grep -q '^listening on ' "$server_out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if grep -q '^listening on ' "$server_out"; then
  echo "play: development server on http://127.0.0.1:8787 (log: $data_dir/devserver/devserver.log)"
else
  echo "play: the development server did not start (port 8787 taken?); playing on without it."
  echo "play: see $data_dir/devserver/devserver.log"
  stop_server
  server_pid=""
fi

status=0
./build/release/src/zintara "$@" || status=$?
exit "$status"

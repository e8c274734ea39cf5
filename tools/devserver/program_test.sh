#!/usr/bin/env bash
# Runs the real zintara-devserver on a free port and checks that it answers,
# takes its secret from the environment and keeps it out of its output:
#   program_test.sh path/to/zintara-devserver
set -uo pipefail
program="$1"
dir="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$dir/err.txt" ] && cat "$dir/err.txt"; exit 1; }

secret="$(head -c 256 /dev/urandom | tr -dc A-Za-z0-9 | head -c 40)"
[ ${#secret} -ge 20 ] || secret="Fallback0Secret1For2The3Program4Test"

ZINTARA_CLIENT_SECRET="$secret" "$program" --port 0 --data-dir "$dir/data" \
  > "$dir/out.txt" 2> "$dir/err.txt" &
pid=$!

port=""
for _ in $(seq 1 100); do  # up to 10 s
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$dir/out.txt")"
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the server exited before listening"
  sleep 0.1
done
[ -n "$port" ] || fail "no 'listening on' line within 10 s"

url="http://127.0.0.1:$port"
call() { curl -s --max-time 5 -o "$dir/body.txt" -w '%{http_code}' "$@"; }

code="$(call -X POST -H 'Content-Type: application/json' \
  -d '{"package":"p","token":"abc"}' "$url/api/v1/inapp/user/check")"
[ "$code" = 401 ] || fail "no secret: expected 401, got $code"

code="$(call -X POST -H 'Content-Type: application/json' -H "x-tavrel-client-secret: $secret" \
  -d '{"package":"p","token":"abc"}' "$url/api/v1/inapp/user/check")"
[ "$code" = 200 ] || fail "with the secret: expected 200, got $code"
grep -q '"result":true' "$dir/body.txt" || fail "check answer: $(cat "$dir/body.txt")"

code="$(call "$url/notice/3")"
[ "$code" = 200 ] || fail "notice page: expected 200, got $code"

kill -TERM "$pid"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the server did not stop within 5 s of SIGTERM"
wait "$pid"; status=$?
pid=""
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
[ -f "$dir/data/devserver.sqlite3" ] || fail "no devserver.sqlite3 in the data directory"
if grep -qF "$secret" "$dir/out.txt" "$dir/err.txt"; then fail "the secret was printed"; fi
echo "ok"

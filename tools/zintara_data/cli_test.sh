#!/usr/bin/env bash
# Checks zintara-data end to end on a fresh data directory:
#   cli_test.sh path/to/zintara-data
set -uo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$tool" --data-dir "$dir" "$@" 2> "$dir/err.txt"; }

run set Score_Best 357 || fail "set Score_Best"
run set IsTutorialCleared true || fail "set IsTutorialCleared"
run set OnDarkMode true || fail "set OnDarkMode"
run set ActivePowerMode 0 || fail "set ActivePowerMode"
run set TodayClose 3_8 || fail "set TodayClose"

run set Bogus 1; [ $? -eq 2 ] || fail "an unknown name must exit 2"
run set Score_Best many; [ $? -eq 2 ] || fail "a bad integer must exit 2"
run set OnSound yes; [ $? -eq 2 ] || fail "a bad boolean must exit 2"
run set BackupUpdateDateTime yesterday; [ $? -eq 2 ] || fail "a bad date must exit 2"
run set GameStatus '{"class":"GameStatus"}'; [ $? -eq 2 ] || fail "a bad game status must exit 2"
run set Score_Best -1; [ $? -eq 2 ] || fail "a negative best score must exit 2"
status() {
  echo '{"class":"GameStatus","fields":{"_ballCount":1,"_ballPositionX":0,"_ballPositionY":0,'\
'"_shootStarted":false,"_shootAngle":0,"_currentTurn":'"$1"',"_currentScore":1,"_isGameOver":false,'\
'"_brickData_List":[],"_pickUpData_List":[]}}'
}
run set GameStatus "$(status 2147483647)"; [ $? -eq 2 ] || fail "a turn the game cannot reach must exit 2"
run set GameStatus "$(status 12)" || fail "set a sound game status"
run set GameStatus "$(status -7)"; [ $? -eq 2 ] || fail "a negative turn must exit 2"
grep -q 'takes a game status\|takes none' "$dir/err.txt" || fail "no message for a bad game status"
run set GameStatus none || fail "set GameStatus none"
# Numbers as the loader writes them, and nothing else: no space or plus sign
# before, nothing after, finite.
for bad in " 1.5" "+1.5" "1.5x" "1,5" "1e99" "inf" "nan" "" "0x1p3"; do
  run set AC_ElapsedTime "$bad"; [ $? -eq 2 ] || fail "AC_ElapsedTime \"$bad\" must exit 2"
done
run set AC_ElapsedTime -0.25 || fail "set a negative AC_ElapsedTime"
run set AC_ElapsedTime 1e3 || fail "set AC_ElapsedTime 1e3"
run set AC_ElapsedTime 12.5 || fail "set AC_ElapsedTime 12.5"

out="$(run dump)" || fail "dump"
echo "$out" | python3 -c '
import json, sys
d = json.load(sys.stdin)
r, p = d["records"], d["preferences"]
assert r["d1"]["fields"]["_score_Best"] == 357, r["d1"]
assert r["d2"]["fields"]["_tutorialPlayed"] is True
assert r["d2"]["fields"]["_onDarkMode"] is True
assert r["g"]["fields"]["_status"] is None
assert p["ActivePowerMode"] == 0 and p["TodayClose"] == "3_8"
assert p["AdReward"] is None and "ReviveCount" in p
assert sorted(r) == ["PromoCondition", "ac", "d1", "d2", "g"]
assert r["ac"]["fields"]["_elapsedTime"] == 12.5, r["ac"]
' || fail "dump content"
echo "ok"

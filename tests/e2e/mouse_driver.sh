#!/usr/bin/env bash
# The mouse driver as the game finds it: present by default, absent with --no-mouse; and
# clicks reach the game one at a time; the pointer it shows never gets into the colour numbers of a snapshot.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
END="key Alt+Q ; key x ; key Alt+Q"

# name | options | checks
while IFS='|' read -r name options checks; do
  name=$(trim "$name")
  [[ -z "$name" || "$name" == \#* ]] && continue
  # shellcheck disable=SC2086
  run_case "$name" "$START ; state s ; snap board ; $END" $(trim "$options")
  check_all "$(trim "$checks")"
done <<ROWS
with-mouse |            | state_is s 's["flags"]["MSUCCESS"] is True and s["screen"]=="graphics"' ; status 0
no-mouse   | --no-mouse | state_is s 's["flags"]["MSUCCESS"] is False and s["screen"]=="graphics"' ; status 0
ROWS

# Clicks one after another: each is seen pressed once and let go at the next poll, so the
# second one does not fall into the first one's wait for the release. Square (5, 2) of the
# VGA board has its centre at (391, 139), square (2, 5) is under (250, 300).
run_case clicks "$START ; click left 391 139 ; state a ; click left 250 300 ; state b ; key Up ; state c ; $END"
state_is a 's["pointer"]==[5,2]'
state_is b 's["pointer"]==[2,5]'
state_is c 's["pointer"]==[2,4]'
status 0

# The game screen with the driver's pointer shown on it is, colour number for colour
# number, the screen of a run without a mouse.
CASE=pointer-not-in-snapshot
cmp -s "$WORK/with-mouse/snaps/board.png" "$WORK/no-mouse/snaps/board.png" ||
  fail "the snapshot with the mouse pointer shown differs from the one without a mouse"

finish

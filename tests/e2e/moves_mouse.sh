#!/usr/bin/env bash
# Selections with the mouse on VGA: a left click chooses, a click on another own piece
# changes the selection and one on the selected piece keeps it, a right click turns the
# piece, both buttons undo and start the same piece again, and while a move waits the
# mouse cannot leave its square.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"

# sq C R: the pixel in the middle of square (C, R) on VGA.
sq() { echo "$((128 + 48 * $1 + 24)) $((20 + 48 * $2 + 24))"; }

mouse_case() {
  run_case "$1" "$START ; $2"
  check_all "$3"
}

table_cases mouse_case <<ROWS
# name | script | checks
another-own-piece | click left $(sq 3 1) ; click left $(sq 4 1) ; click left $(sq 4 3) ; state shown ; click left $(sq 4 3) ; state done ; $END | cell shown 4 3 1 1 3 ; cell shown 3 1 1 1 3 ; empty done 4 1 ; cell done 4 3 1 1 3 ; cell done 3 1 1 1 3 ; turn_of done 2 ; beeps 0
the-selected-piece-again | click left $(sq 3 1) ; click left $(sq 3 1) ; click left $(sq 3 3) ; click left $(sq 3 3) ; state done ; $END | cell done 3 3 1 1 3 ; empty done 3 1 ; turn_of done 2 ; beeps 0
right-click-turns | click right $(sq 0 0) ; state turned ; click left $(sq 0 0) ; click left $(sq 0 0) ; state done ; $END | cell turned 0 0 1 2 4 ; turn_of turned 1 ; cell done 0 0 1 2 4 ; turn_of done 2 ; beeps 0
both-buttons-undo-and-select-again | click left $(sq 3 1) ; click left $(sq 3 3) ; state shown ; click both $(sq 3 3) ; state again ; key u ; state given-up ; $END | cell shown 3 3 1 1 3 ; empty again 3 3 ; cell again 3 1 1 1 3 ; state_is again 's["pointer"]==[3,1]' ; turn_of again 1 ; turn_of given-up 1 ; beeps 1
right-added-to-left-is-both | click left $(sq 3 1) ; click left $(sq 3 3) ; mouse $(sq 3 3) ; press left ; press right ; release left ; release right ; state again ; key u ; $END | empty again 3 3 ; cell again 3 1 1 1 3 ; turn_of again 1 ; beeps 1
held-on-the-destination | click left $(sq 3 1) ; click left $(sq 3 3) ; click left $(sq 7 7) ; state done ; $END | cell done 3 3 1 1 3 ; cell done 7 7 2 2 1 ; turn_of done 2 ; beeps 0
onto-the-opponent | click left $(sq 3 1) ; click left $(sq 3 6) ; state s ; $END | cell s 3 1 1 1 3 ; cell s 3 6 2 1 1 ; turn_of s 1 ; beeps 1
ROWS

finish

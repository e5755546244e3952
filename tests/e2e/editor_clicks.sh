#!/usr/bin/env bash
# The board editor on VGA, EGA and CGA by mouse: a left click picks a cell, a right click
# on another square drops and turns, both buttons undo, and clicks on the gap columns and
# on row 0 beside the board land in the boxes.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"
source "$(dirname "$0")/lib/editor.bash"

for adapter in vga ega cga; do
  layout $adapter
  table_cases editor_case <<ROWS
# name | script after Alt+E | checks
clicks-from-a-box | $(clicks -2 5) ; $(clicks 0 1) ; $(clicks 0 1) ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 2 4 2 ; as_fresh s ; beeps 0
clicks-from-an-empty-box | $(clicks -2 7) ; $(clicks 0 7) ; $(fresh s) ; key Alt+Q ; $END | empty s 0 7 ; as_fresh s
a-right-click-moves-and-turns | $(clicks 0 1) ; click right $(cell_xy 0 3) ; $(clicks 0 3) ; $(fresh s) ; key Alt+Q ; $END | empty s 0 1 ; cell s 0 3 1 1 4 ; as_fresh s ; beeps 0
both-buttons-undo | $(clicks -2 5) ; $(clicks 0 1) ; click both $(cell_xy 0 1) ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 1 1 3 ; boxes_are s '$ENTRYBOXES' ; as_fresh s ; beeps 1
clicks-on-the-gap-and-row-0 | click left $(cell_xy -1 4) ; state g ; key u ; click left $(cell_xy 9 0) ; state p ; key Alt+Q ; $END | pointer_at g -2 4 ; pointer_at p 9 1 ; turn_of p 2
ROWS
done

finish

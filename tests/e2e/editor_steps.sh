#!/usr/bin/env bash
# The board editor from the initial position on VGA, EGA and CGA, by keyboard: the boxes
# on entry, placing from a box, over another player's piece, erasing, refused moves with
# their beeps, and after the steps the editor screen as Alt+E draws it afresh.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"
source "$(dirname "$0")/lib/editor.bash"

for adapter in vga ega cga; do
  layout $adapter
  table_cases editor_case <<ROWS
# name | script after Alt+E | checks
entry | state s ; snap s ; $(fresh f) ; key Alt+Q ; state g ; $END | boxes_are s '$ENTRYBOXES' ; painted s $P1 ; pointer_at s 3 3 ; as_fresh f ; kills_are g '$NOKILLS' ; turn_of g 1 ; beeps 0
an-empty-box-erases | $(pick -2 7) ; $(pick 0 7) ; $(fresh s) ; key Alt+Q ; state g ; $END | empty s 0 7 ; boxes_are s '[[1,8,7,7,8,0],[1,7,7,7,8,0]]' ; as_fresh s ; empty g 0 7 ; kills_are g '$NOKILLS' ; beeps 0
the-eraser | $(pick -2 1) ; $(pick 0 1) ; $(fresh s) ; key Alt+Q ; $END | empty s 0 1 ; boxes_are s '[[1,7,7,7,8,0],[2,7,7,7,8,0]]' ; as_fresh s ; beeps 0
onto-another-players-piece | $(pick -2 5) ; $(pick 0 1) ; key a ; $(fresh s) ; key Alt+Q ; state g ; $END | cell s 0 1 2 4 2 ; colours s 0 1 'P2 in c and P1 not in c' ; boxes_are s '[[1,7,7,6,8,0],[2,7,7,7,8,0]]' ; as_fresh s ; cell g 0 1 2 4 2 ; beeps 0
the-right-box-is-player-1s | $(pick 9 6) ; $(pick 4 4) ; key a ; $(fresh s) ; key Alt+Q ; $END | cell s 4 4 1 5 0 ; colours s 4 4 'c == {P1}' ; boxes_are s '[[1,7,7,7,8,0],[1,7,7,7,7,0]]' ; as_fresh s
the-last-piece-of-a-box-row | $(pick -2 2) ; $(pick 3 3) ; key a ; $(fresh s) ; key Alt+Q ; $END | cell s 3 3 2 1 1 ; boxes_are s '[[0,7,7,7,8,0],[1,7,7,7,8,0]]' ; as_fresh s ; beeps 0
onto-an-occupied-square | $(pick 0 1) ; $(pick 0 0) ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 1 1 3 ; cell s 0 0 1 2 3 ; pointer_at s 0 1 ; as_fresh s ; beeps 1
ROWS
done

finish

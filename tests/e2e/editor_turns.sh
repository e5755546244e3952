#!/usr/bin/env bash
# The board editor on VGA, EGA and CGA, by keyboard: undo after a placement and after a
# select, the direct turn, the starting-player square, the missing-king message, the
# pointer's cells beside the board.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"
source "$(dirname "$0")/lib/editor.bash"

for adapter in vga ega cga; do
  layout $adapter
  table_cases editor_case <<ROWS
# name | script after Alt+E | checks
undo-after-a-placement | $(pick -2 5) ; $(pick 0 1) ; key r ; key u ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 1 1 3 ; boxes_are s '$ENTRYBOXES' ; as_fresh s ; beeps 1
undo-after-taking-the-last-of-a-box-row | $(pick 0 1) ; $(pick -2 2) ; key r ; key u ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 1 1 3 ; boxes_are s '$ENTRYBOXES' ; as_fresh s ; beeps 1
undo-after-a-select | $(pick -2 5) ; $(pick 0 1) ; key a ; key u ; $(fresh s) ; key Alt+Q ; $END | cell s 0 1 2 4 2 ; boxes_are s '[[1,7,7,6,8,0],[2,7,7,7,8,0]]' ; as_fresh s ; beeps 0
a-direct-turn | $(to 0 0) ; key r ; state t1 ; key r ; state t2 ; key u ; $(fresh s) ; key Alt+Q ; $END | cell t1 0 0 1 2 4 ; cell t2 0 0 1 2 1 ; cell s 0 0 1 2 1 ; as_fresh s ; beeps 0
the-starting-player-twice | $(pick 9 1) ; state p2 ; snap p2 ; key a ; state p1 ; snap p1 ; key Alt+Q ; state g ; $END | turn_of p2 2 ; painted p2 $P2 ; turn_of p1 1 ; painted p1 $P1 ; turn_of g 1
player-2-plays-first | $(pick 9 1) ; key Alt+Q ; state g ; $END | turn_of g 2 ; kills_are g '$NOKILLS' ; state_is g 'not s["flags"]["EDIT"] and s["screen"]=="graphics"'
a-king-missing | $(pick 4 0) ; $(pick -2 1) ; key Alt+Q ; snap msg ; state msg ; key x ; state back ; $(pick 9 7) ; $(pick 4 0) ; key a ; key Alt+Q ; state g ; $END | screen msg text ; at msg 22 12 "You must have both Kings setup to continue..." ; at msg 1 25 "Press any key to edit setup again..." ; screen back graphics ; state_is back 's["flags"]["EDIT"]' ; boxes_are back '[[1,7,7,7,8,0],[1,7,7,7,8,1]]' ; cell g 4 0 1 6 4 ; kills_are g '$NOKILLS' ; state_is g 'not s["flags"]["EDIT"]'
the-pointer-beside-the-board | $(to 0 3) ; key Left ; state a ; key Right ; state b ; $(to 9 2) ; key Up ; key Up ; state c ; key Left ; state d ; $(to -2 1) ; key Home ; state e ; key Alt+Q ; $END | pointer_at a -2 3 ; pointer_at b 0 3 ; pointer_at c 9 1 ; pointer_at d 7 1 ; pointer_at e -2 1 ; beeps 0
ROWS
done

finish

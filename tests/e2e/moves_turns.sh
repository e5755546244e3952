#!/usr/bin/env bash
# Rotations, the tally and the ends of a selection by keyboard: a piece turned in the
# selection step or in place, a capture counted once while it waits, Fire as the key that
# chooses the destination, Undo, and Alt+Q in the middle of a selection.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"

# Positions played up to, player 1 to move each time. Player 1's king is first turned to
# look up, so that its shots leave the board at once.
KNIGHT="$(turn 4 0) ; $(move 1 7 2 5) ; $(turn 7 1) ; $(move 2 5 1 3) ; $(turn 7 1) ; $(move 1 3 3 2)"
TAKE="$(turn 4 0) ; $(move 4 6 4 4) ; $(move 3 1 3 3) ; $(turn 0 6)"

moves_case() {
  run_case "$1" "$START ; $2"
  check_all "$3"
}

# Rotations: in the selection step the piece turns where it stands; Accept on the origin
# after a whole round does nothing; a turn in place waits for confirmation like a move.
table_cases moves_case <<ROWS
knight-three-turns | $(go 1 0) ; key r ; state r1 ; key r ; state r2 ; key r ; state r3 ; key u ; state back ; $END | cell r1 1 0 1 3 2 ; cell r2 1 0 1 3 1 ; cell r3 1 0 1 3 2 ; cell back 1 0 1 3 1 ; turn_of back 1 ; beeps 1
rook-four-turns-then-accept | $(go 0 0) ; key r ; key r ; key r ; key r ; state r4 ; key a ; state s ; $END | cell r4 0 0 1 2 3 ; cell s 0 0 1 2 3 ; turn_of s 1 ; beeps 1
accept-on-origin-without-turn | $(go 3 1) ; key a ; key a ; state s ; $END | cell s 3 1 1 1 3 ; turn_of s 1 ; beeps 1
turn-in-place-confirmed | $(turn 0 0) ; state s ; $END | cell s 0 0 1 2 4 ; turn_of s 2 ; kills_are s "$NOKILLS" ; beeps 0
turn-in-place-undone | $(go 0 0) ; key r ; key a ; state waiting ; key u ; state back ; $END | cell waiting 0 0 1 2 4 ; turn_of waiting 1 ; cell back 0 0 1 2 3 ; turn_of back 1 ; kills_are back "$NOKILLS" ; beeps 1
turns-undone-by-a-refused-move | $(go 7 0) ; key r ; key r ; $(go 7 4) ; key a ; state s ; $END | cell s 7 0 1 2 4 ; turn_of s 1 ; beeps 1
moved-piece-turned-before-accept | $(try 3 1 3 2) ; key r ; key r ; key a ; state s ; $END | cell s 3 2 1 1 1 ; empty s 3 1 ; turn_of s 2
ROWS

# The tally: a capture counts once, however many keys come while it waits; chosen
# directly with Fire it is not counted by the move (the shot goes off the board).
table_cases moves_case <<ROWS
take-keys-between-then-accept | $TAKE ; $(try 3 3 4 4) ; key Up ; key Left ; key r ; key Alt+S ; key z ; key a ; state s ; $END | kills_are s '[[1,0,0,0,0,0],[0]*6]' ; cell s 4 4 1 1 4 ; empty s 3 3 ; turn_of s 2 ; screen s graphics ; beeps 4
take-chosen-with-fire | $TAKE ; $(go 3 3) ; key a ; $(go 4 4) ; key f ; state s ; $END | kills_are s "$NOKILLS" ; cell s 4 4 1 1 3 ; empty s 3 3 ; turn_of s 2 ; state_is s 'not s["flags"]["FIRE"]'
take-accepted-then-fire | $TAKE ; $(try 3 3 4 4) ; key f ; state s ; $END | kills_are s '[[1,0,0,0,0,0],[0]*6]' ; cell s 4 4 1 1 3 ; turn_of s 2
take-undone | $TAKE ; $(try 3 3 4 4) ; key Esc ; state s ; $END | kills_are s "$NOKILLS" ; cell s 4 4 2 1 1 ; cell s 3 3 1 1 3 ; turn_of s 1
fire-on-an-illegal-square | $(turn 4 0) ; $(turn 0 6) ; $(go 3 1) ; key r ; $(go 5 5) ; key f ; state s ; $END | cell s 3 1 1 1 4 ; turn_of s 2 ; empty s 5 5
altq-with-the-cursor-on-another-piece | $(go 3 1) ; key r ; $(go 5 1) ; key Alt+Q ; state over ; key x ; key Alt+Q | cell over 3 1 1 1 3 ; cell over 5 1 1 1 3 ; state_is over 's["flags"]["HALTPROGRAM"] and s["screen"]=="graphics"' ; turn_of over 1 ; status 0
altq-while-the-jump-waits | $KNIGHT ; $(try 3 1 3 3) ; key Alt+Q ; state over ; key x ; key Alt+Q | cell over 3 2 2 3 1 ; cell over 3 1 1 1 3 ; empty over 3 3 ; kills_are over "$NOKILLS" ; state_is over 's["flags"]["HALTPROGRAM"]' ; status 0
ROWS

finish

#!/usr/bin/env bash
# Where each kind may go, by keyboard, from the initial position and from positions played
# up to: pawns straight and diagonally, the pawn's jump over an opponent with its tally and
# undo, a king taken by that jump, rooks, bishops, knights, a queen and the king.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"

# Positions played up to, player 1 to move each time. Player 1's king is first turned to
# look up, off the board, wherever a shot follows.
KNIGHT="$(turn 4 0) ; $(move 1 7 2 5) ; $(turn 7 1) ; $(move 2 5 1 3) ; $(turn 7 1) ; $(move 1 3 3 2)"
KING="$(turn 7 1) ; $(move 4 6 4 4) ; $(turn 7 1) ; $(move 4 7 4 6) ; $(turn 7 1) ; $(move 4 6 3 5) ; $(turn 7 1) ; $(move 3 5 3 4) ; $(turn 7 1) ; $(move 3 4 3 3) ; $(turn 7 1) ; $(move 3 3 3 2)"
COLUMN="$(turn 7 1) ; $(move 3 6 3 4) ; $(move 2 1 2 3) ; $(move 3 4 2 3) ; $(turn 7 1) ; $(move 2 3 2 2) ; $(move 3 1 2 2)"
KNIGHTOUT="$(move 1 0 2 2) ; $(turn 0 6)"

# square SNAP X Y EXPRESSION: EXPRESSION holds for the set `c` of colours other than black
# inside square (X, Y) of the VGA snapshot SNAP.
square() {
  python3 - "$S/$1.png" "$2" "$3" "$4" <<'PY' || fail "$1.png square $2,$3: $4 does not hold"
import struct, sys, zlib
from pngread import png_indices
w, h, rows = png_indices(sys.argv[1])
B, GX, GY = 47, 128, 20
l, t = GX + int(sys.argv[2]) * (B + 1), GY + int(sys.argv[3]) * (B + 1)
c = {rows[y][x] for y in range(t + 1, t + B) for x in range(l + 1, l + B)} - {0}
P1, P2, MIRROR = 1, 4, 15
sys.exit(0 if eval(sys.argv[4]) else 1)
PY
}

moves_case() {
  run_case "$1" "$START ; $2"
  check_all "$3"
}

# Pawns: straight forward and backward onto empty squares, two from rows 1 and 6; takes
# only diagonally.
table_cases moves_case <<ROWS
# name | script | checks
pawn-one-forward | $(move 3 1 3 2) ; state s ; $END | cell s 3 2 1 1 3 ; empty s 3 1 ; turn_of s 2 ; beeps 0
pawn-two-forward | $(move 3 1 3 3) ; state s ; $END | cell s 3 3 1 1 3 ; empty s 3 1 ; empty s 3 2 ; turn_of s 2
pawn-three-steps | $(try 3 1 3 4) ; state s ; $END | cell s 3 1 1 1 3 ; empty s 3 4 ; turn_of s 1 ; beeps 1
pawn-back-to-row-0 | $KNIGHTOUT ; $(move 1 1 1 0) ; state s ; $END | cell s 1 0 1 1 3 ; empty s 1 1 ; turn_of s 2
pawn-two-from-row-1-over-nothing | $KNIGHTOUT ; $(move 1 1 1 3) ; state s ; $END | cell s 1 3 1 1 3 ; turn_of s 2
pawn-row-2-one-back | $(move 3 1 3 2) ; $(turn 0 6) ; $(move 3 2 3 1) ; state s ; $END | cell s 3 1 1 1 3 ; empty s 3 2 ; turn_of s 2
pawn-row-2-two-forward | $(move 3 1 3 2) ; $(turn 0 6) ; $(try 3 2 3 4) ; state s ; $END | cell s 3 2 1 1 3 ; empty s 3 4 ; turn_of s 1 ; beeps 1
pawn-player-2-two-forward | $(turn 7 1) ; $(move 5 6 5 4) ; state s ; $END | cell s 5 4 2 1 1 ; empty s 5 6 ; turn_of s 1
pawn-onto-own-queen | $(try 3 1 3 0) ; state s ; $END | cell s 3 1 1 1 3 ; cell s 3 0 1 5 0 ; turn_of s 1 ; beeps 1
pawn-straight-onto-opponent | $KNIGHT ; $(try 3 1 3 2) ; state s ; snap s ; $END | cell s 3 1 1 1 3 ; cell s 3 2 2 3 1 ; turn_of s 1 ; beeps 1
pawn-diagonal-onto-empty | $(try 3 1 4 2) ; state s ; $END | cell s 3 1 1 1 3 ; empty s 4 2 ; turn_of s 1 ; beeps 1
pawn-diagonal-take | $KNIGHT ; $(move 2 1 3 2) ; state s ; $END | cell s 3 2 1 1 3 ; empty s 2 1 ; kills_are s '[[0,0,1,0,0,0],[0]*6]' ; turn_of s 2
ROWS

# The pawn's jump over an opponent's piece: erased at once, counted while the move waits,
# gone when it stands, back after Undo. Over a king: the game ends at completion, and Undo
# keeps it going.
table_cases moves_case <<ROWS
jump-knight-confirmed | $KNIGHT ; $(try 3 1 3 3) ; state shown ; snap shown ; key a ; state done ; $END | cell shown 3 2 2 3 1 ; square shown 3 2 'c == set()' ; kills_are shown '[[0,0,1,0,0,0],[0]*6]' ; turn_of shown 1 ; empty done 3 2 ; empty done 3 1 ; cell done 3 3 1 1 3 ; kills_are done '[[0,0,1,0,0,0],[0]*6]' ; turn_of done 2 ; beeps 0
jump-knight-undone | $KNIGHT ; $(try 3 1 3 3) ; key u ; state back ; snap back ; $END | cell back 3 2 2 3 1 ; cell back 3 1 1 1 3 ; empty back 3 3 ; square back 3 2 'P2 in c' ; square back 3 3 'c == set()' ; kills_are back "$NOKILLS" ; turn_of back 1 ; state_is back 's["pointer"]==[3,1]' ; beeps 1
jump-knight-with-fire | $KNIGHT ; $(go 3 1) ; key a ; $(go 3 3) ; key f ; state s ; $END | empty s 3 2 ; cell s 3 3 1 1 3 ; kills_are s '[[0,0,1,0,0,0],[0]*6]' ; turn_of s 2
jump-king-ends-the-game | $KING ; $(try 3 1 3 3) ; state shown ; key a ; state over ; snap over ; key x ; key Alt+Q | state_is shown 's["flags"]["GAMEOVER"]' ; kills_are shown '[[0,0,0,0,0,1],[0]*6]' ; state_is over 's["flags"]["GAMEOVER"] and s["screen"]=="graphics"' ; empty over 3 2 ; cell over 3 3 1 1 3 ; status 0
jump-king-undone-game-goes-on | $KING ; $(try 3 1 3 3) ; key u ; state back ; $(turn 7 1) ; state later ; $END | state_is back 'not s["flags"]["GAMEOVER"]' ; cell back 3 2 2 6 4 ; kills_are back "$NOKILLS" ; turn_of later 2 ; cell later 3 2 2 6 4 ; state_is later 'not s["flags"]["GAMEOVER"]'
ROWS

# Rooks and bishops need the way clear, knights jump, a queen takes a queen down the open
# column (the taken queen's cell keeps its facing byte, which means nothing for a queen).
table_cases moves_case <<ROWS
rook-through-a-piece | $(move 0 1 0 3) ; $(turn 0 6) ; $(try 0 0 0 5) ; state s ; $END | cell s 0 0 1 2 3 ; empty s 0 5 ; turn_of s 1 ; beeps 1
rook-up-to-the-piece | $(move 0 1 0 3) ; $(turn 0 6) ; $(move 0 0 0 2) ; state s ; $END | cell s 0 2 1 2 3 ; empty s 0 0 ; turn_of s 2
bishop-across-a-piece | $(try 2 0 4 2) ; state s ; $END | cell s 2 0 1 4 2 ; empty s 4 2 ; turn_of s 1 ; beeps 1
bishop-way-clear | $(move 3 1 3 3) ; $(turn 0 6) ; $(move 2 0 4 2) ; state s ; $END | cell s 4 2 1 4 2 ; empty s 2 0 ; turn_of s 2
knight-over-pieces | $(move 1 0 2 2) ; state s ; $END | cell s 2 2 1 3 1 ; empty s 1 0 ; turn_of s 2
knight-onto-own-pawn | $(try 1 0 3 1) ; state s ; $END | cell s 1 0 1 3 1 ; cell s 3 1 1 1 3 ; beeps 1
queen-takes-queen | $COLUMN ; $(try 3 7 3 0) ; state shown ; key a ; state done ; $END | cell shown 3 0 2 5 0 ; kills_are shown '[[1,0,0,0,0,0],[1,0,0,0,1,0]]' ; cell done 3 0 2 5 0 ; empty done 3 7 ; kills_are done '[[1,0,0,0,0,0],[1,0,0,0,1,0]]' ; turn_of done 1
queen-takes-queen-undone | $COLUMN ; $(try 3 7 3 0) ; key u ; state back ; $END | cell back 3 0 1 5 0 ; cell back 3 7 2 5 0 ; kills_are back '[[1,0,0,0,0,0],[1,0,0,0,0,0]]' ; turn_of back 2
ROWS

# The king: one square in each of the eight directions (each shown, then undone), not two,
# not onto an own piece. It is walked out to (4, 3) first.
KINGOUT="$(move 4 1 4 3) ; $(turn 0 6) ; $(move 4 3 4 4) ; $(turn 0 6) ; $(move 4 0 4 1) ; $(turn 0 6) ; $(move 4 1 4 2) ; $(turn 0 6) ; $(move 4 2 4 3) ; $(turn 0 6)"
script="$KINGOUT"
checks=""
n=0
for to in "4 2" "5 2" "5 3" "5 4" "3 4" "3 3" "3 2"; do
  n=$((n + 1))
  script+=" ; $(try 4 3 $to) ; state k$n ; key u"
  checks+=" ; cell k$n $to 1 6 4 ; turn_of k$n 1"
done
for to in "4 4" "4 5" "2 3" "6 5" "2 1" "4 1"; do
  n=$((n + 1))
  script+=" ; $(try 4 3 $to) ; state k$n"
  checks+=" ; cell k$n 4 3 1 6 4 ; turn_of k$n 1"
done
moves_case king-around "$script ; state last ; $END" "${checks# ; } ; cell last 4 4 1 1 3 ; beeps 13"
# (4, 4) holds player 1's pawn: the king cannot go there; 7 undos and 6 refusals beep.

finish

#!/usr/bin/env bash
# A whole game of 21 turns by keyboard: moves, captures, rotations in place, an undone move,
# a refused one and laser shots, until player 1's king shoots player 2's king down the
# opened column 4. The tally, the board and the player to move are checked on the way.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"

# Each turn, with the player who makes it.
GAME=(
  "$(move 4 1 4 3)"                        #  1 P1: pawn two forward
  "$(move 3 6 3 4)"                        #  2 P2: pawn two forward
  "$(move 4 3 3 4) ; state t3"             #  3 P1: pawn takes pawn
  "$(turn 4 6)"                            #  4 P2: pawn turned to face right
  "$(go 4 0) ; key r ; key r ; key r ; key a ; key a ; state t5"   #  5 P1: king turned to face down
  "$(try 6 7 5 5) ; key u ; state t6u ; $(move 6 7 7 5)"           #  6 P2: knight shown, undone, moved elsewhere
  "key f ; state t7"                       #  7 P1: the shot destroys the pawn on (4, 6)
  "$(go 4 7) ; key r ; key r ; key r ; key a ; key a"              #  8 P2: king turned to face down
  "$(move 1 0 2 2)"                        #  9 P1: knight out
  "key f ; state t10"                      # 10 P2: the shot leaves the board at once
  "$(move 0 1 0 3)"                        # 11 P1
  "$(move 0 6 0 4)"                        # 12 P2
  "$(move 0 0 0 2)"                        # 13 P1: rook up behind the pawn
  "$(move 1 6 1 4)"                        # 14 P2
  "$(move 0 3 1 4)"                        # 15 P1: pawn takes pawn
  "$(move 0 4 0 3)"                        # 16 P2: pawn one forward
  "$(move 0 2 0 3) ; state t17"            # 17 P1: rook takes pawn
  "$(move 3 7 3 5)"                        # 18 P2: queen forward
  "$(try 2 0 4 2) ; state t19r ; $(turn 7 1)"                      # 19 P1: bishop refused, pawn turned
  "$(move 3 5 3 4) ; state t20"            # 20 P2: queen takes pawn (keeps its facing byte, 3)
  "key f ; state over ; snap over"         # 21 P1: the shot takes the king
)
script=""
for t in "${GAME[@]}"; do script+="$t ; "; done

run_case game "$START ; ${script}key x ; key Alt+Q"
check_all "$(cat <<'CHECKS'
cell t3 3 4 1 1 3 ; kills_are t3 '[[1,0,0,0,0,0],[0]*6]' ; turn_of t3 2
cell t5 4 0 1 6 3 ; turn_of t5 2
cell t6u 6 7 2 3 1 ; empty t6u 5 5 ; turn_of t6u 2
empty t7 4 6 ; kills_are t7 '[[2,0,0,0,0,0],[0]*6]' ; turn_of t7 2 ; cell t7 7 5 2 3 1
kills_are t10 '[[2,0,0,0,0,0],[0]*6]' ; cell t10 4 7 2 6 3 ; turn_of t10 1 ; state_is t10 'sum(c["piece"]!=0 for col in s["board"] for c in col)==30'
cell t17 0 3 1 2 3 ; kills_are t17 '[[4,0,0,0,0,0],[0]*6]' ; turn_of t17 2
cell t19r 2 0 1 4 2 ; turn_of t19r 1
cell t20 3 4 2 5 3 ; kills_are t20 '[[4,0,0,0,0,0],[1,0,0,0,0,0]]' ; turn_of t20 1
state_is over 's["flags"]["GAMEOVER"] and s["screen"]=="graphics"' ; empty over 4 7 ; kills_are over '[[4,0,0,0,0,1],[1,0,0,0,0,0]]' ; cell over 4 0 1 6 3
status 0
CHECKS
)"

finish

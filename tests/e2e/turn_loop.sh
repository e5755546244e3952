#!/usr/bin/env bash
# The turn loop: a new game starts in graphics mode from the initial position with
# player 1 to move; the cursor moves with the arrows and stops at the edges; a shot passes
# the turn; choosing a square without one's own piece beeps; Alt+Q ends the game, a key
# leaves the game-over screen and the next game starts afresh.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"

turn_case() {
  run_case "$1" "$START ; $2"
  check_all "$3"
}

table_cases turn_case <<ROWS
# name | script | checks
initial | state s ; key Alt+Q ; key x ; key Alt+Q | state_is s 's["screen"]=="graphics" and s["currentplayer"]==1 and s["pointer"]==[3,3] and s["kills"]==[[0]*6,[0]*6]' ; state_is s 'sum(c["piece"]!=0 for col in s["board"] for c in col)==32 and s["board"][4][7]=={"player":2,"piece":6,"rotation":4} and s["board"][0][0]["rotation"]==3' ; state_is s 'not s["music"] and s["soundon"]' ; status 0
cursor | key Up ; state up ; key Left ; key Left ; key Left ; state left ; key Left ; state edge ; key Down ; key Down ; key Down ; key Down ; key Down ; state bottom ; key Down ; state corner ; key Alt+Q ; key x ; key Alt+Q | state_is up 's["pointer"]==[3,2]' ; state_is left 's["pointer"]==[0,2]' ; state_is edge 's["pointer"]==[0,2]' ; state_is bottom 's["pointer"]==[0,7]' ; state_is corner 's["pointer"]==[0,7]' ; beeps 0
fire-passes-turn | key f ; state one ; key F ; state two ; key Alt+Q ; key x ; key Alt+Q | state_is one 's["currentplayer"]==2' ; state_is two 's["currentplayer"]==1'
not-your-piece | key a ; state empty ; key Down ; key Down ; key Down ; key a ; state theirs ; key Alt+Q ; key x ; key Alt+Q | beeps 2 ; state_is theirs 's["pointer"]==[3,6] and s["currentplayer"]==1'
unknown-key-beeps | key z ; key Alt+Q ; key x ; key Alt+Q | beeps 1
game-over-then-new-game | key f ; key Alt+Q ; key x ; state menu ; key Down ; key Down ; key Enter ; state again ; key Alt+Q ; key x ; key Alt+Q | state_is menu 's["screen"]=="text"' ; state_is again 's["screen"]=="graphics" and s["currentplayer"]==1 and s["pointer"]==[3,3]' ; status 0
ROWS

finish

# Helpers of the end-to-end scripts of moves: scripts that walk the cursor and make moves,
# and checks of the board cells, the turn and the tally in state files.
# Sourced after common.bash.

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
END="key Alt+Q ; key x ; key Alt+Q"                   # end the game, leave, quit the menu

# go X Y: the cursor to square (X, Y) from anywhere: into the top-left corner, then across
# and down.
go() {
  local s="key Home" i
  for ((i = 1; i < 7; i++)); do s+=" ; key Home"; done
  for ((i = 0; i < $1; i++)); do s+=" ; key Right"; done
  for ((i = 0; i < $2; i++)); do s+=" ; key Down"; done
  echo "$s"
}
# move X Y PX PY: the piece on (X, Y) to (PX, PY), shown and then confirmed with Accept.
move() { echo "$(go "$1" "$2") ; key a ; $(go "$3" "$4") ; key a ; key a"; }
# try X Y PX PY: choose (PX, PY) for the piece on (X, Y) and stop there: a legal move then
# waits for confirmation, an illegal one is given up.
try() { echo "$(go "$1" "$2") ; key a ; $(go "$3" "$4") ; key a"; }
# turn X Y: the piece on (X, Y) turned once in place; the turn passes.
turn() { echo "$(go "$1" "$2") ; key r ; key a ; key a"; }

# cell STATE X Y PLAYER PIECE ROTATION: the board cell (X, Y) of STATE.
cell() { state_is "$1" "s['board'][$2][$3]=={'player':$4,'piece':$5,'rotation':$6}"; }
empty() { cell "$1" "$2" "$3" 0 0 0; }
turn_of() { state_is "$1" "s['currentplayer']==$2"; }
kills_are() { state_is "$1" "s['kills']==$2"; }
NOKILLS='[[0]*6,[0]*6]'

#!/usr/bin/env bash
# The board editor within games: a position set up in it and played on is saved and
# loaded again in a new run whole; Alt+S and Alt+L inside it save and load with an empty
# tally; Alt+C and F1 leave it for the game; the player chosen to start plays in his own
# colours even right after a save; and a hand-made saved game with more pieces than the
# boxes hold keeps every box count at 0.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/moves.bash"
source "$(dirname "$0")/lib/editor.bash"
ORIGRUN=$RUNDIR
layout vga

# mkgame FILE [CURRENT=N] [KILLS=a,b,...] [X,Y,PLAYER,PIECE,ROTATION...]: a saved game of
# the initial position with the squares given changed, in the current directory.
mkgame() {
  python3 - "$@" <<'PY'
import sys
f = bytearray(223)
def cell(x, y, *c): f[24 * x + 3 * y:24 * x + 3 * y + 3] = bytes(c)
top = [(2, 3), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 4)]
bottom = [(2, 2), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 1)]
for x in range(8):
    cell(x, 0, 1, *top[x]); cell(x, 7, 2, *bottom[x])
    cell(x, 1, 1, 1, 3); cell(x, 6, 2, 1, 1)
f[192] = 1
f[205:214] = b'Player #1'; f[214:223] = b'Player #2'
for a in sys.argv[2:]:
    if a.startswith('CURRENT='): f[192] = int(a[8:])
    elif a.startswith('KILLS='): f[193:205] = bytes(int(k) for k in a[6:].split(','))
    else: cell(*map(int, a.split(',')))
open(sys.argv[1], 'wb').write(f)
PY
}

# file_is FILE EXPRESSION: a Python expression over the bytes `b` of FILE holds.
file_is() {
  python3 -c 'import sys; b=open(sys.argv[1],"rb").read(); sys.exit(0 if eval(sys.argv[2]) else 1)' \
    "$RUN/$1" "$2" 2>/dev/null || fail "$1: $2 does not hold"
}
# same_board STATE OTHER: the boards of two state files agree.
same_board() { state_is "$1" "s['board']==$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["board"])' "$S/$2.json")"; }

# game_case NAME | SETUP | SCRIPT | CHECKS: SETUP runs in a fresh copy of the installation
# set (or of the run directory of an earlier case, when SETUP is "from CASE"), then the
# game starts and SCRIPT follows; RUN is the run directory afterwards.
game_case() {
  local base="$WORK/base-$1"
  if [[ "$2" == from\ * ]]; then
    cp -r "$WORK/${2#from }/run" "$base"
  else
    cp -r "$ORIGRUN" "$base"
    (cd "$base" && eval "$2") || fail "set-up of $1 failed"
  fi
  RUNDIR=$base run_case "$1" "$START ; $3"
  RUN="$WORK/$1/run"
  check_all "$4"
}

# A set-up: player 1's pawn of column 3 erased, a rook of box 1 (player 2's) on (3, 3),
# turned once, player 2's queen moved to (5, 4), and player 2 to start.
SETUP="key Alt+E ; $(pick -2 1) ; $(pick 3 1) ; $(pick -2 3) ; $(pick 3 3) ; key r ; key a ; $(pick 3 7) ; $(pick 5 4) ; key a ; $(pick 9 1) ; key Alt+Q"
SETUPBOARD="s['board'][3][1]=={'player':0,'piece':0,'rotation':0} and s['board'][3][3]=={'player':2,'piece':2,'rotation':3} and s['board'][5][4]['player']==2 and s['board'][5][4]['piece']==5 and s['board'][3][7]['piece']==0"
SAVEAS="key Alt+S ; type"
LOADAS="key Alt+L ; type"

table4 game_case <<ROWS
# name | setup | script | checks
set-up-and-played | | $SETUP ; state edited ; $(move 0 6 0 5) ; state played ; $SAVEAS played ; key Enter ; $END | state_is edited "$SETUPBOARD" ; turn_of edited 2 ; kills_are edited '$NOKILLS' ; state_is edited 'not s["flags"]["EDIT"]' ; cell played 0 5 2 1 1 ; turn_of played 1 ; file_is PLAYED.LMJ 'len(b)==223 and b[192]==1 and b[193:205]==bytes(12)' ; status 0
loaded-in-a-new-run | from set-up-and-played | $LOADAS played ; key Enter ; state loaded ; $END | same_board loaded ../../set-up-and-played/snaps/played ; turn_of loaded 1 ; kills_are loaded '$NOKILLS' ; status 0
saved-from-the-editor | | $SETUP ; key Alt+E ; state edited ; $SAVEAS edited ; key Enter ; state after ; $END | turn_of edited 2 ; state_is after 'not s["flags"]["EDIT"] and s["screen"]=="graphics"' ; kills_are after '$NOKILLS' ; file_is EDITED.LMJ 'len(b)==223 and b[192]==2 and b[193:205]==bytes(12)'
saved-from-the-editor-loaded-anew | from saved-from-the-editor | $LOADAS edited ; key Enter ; state loaded ; $END | state_is loaded "$SETUPBOARD" ; same_board loaded ../../saved-from-the-editor/snaps/edited ; turn_of loaded 2 ; kills_are loaded '$NOKILLS'
a-tally-saved-from-the-editor-is-empty | mkgame KILLED.LMJ KILLS=1,0,1,0,0,0,0,3,0,0,0,0 3,1,0,0,0 | $LOADAS killed ; key Enter ; state before ; key Alt+E ; $SAVEAS clean ; key Enter ; state after ; $END | kills_are before '[[1,0,1,0,0,0],[0,3,0,0,0,0]]' ; file_is CLEAN.LMJ 'b[193:205]==bytes(12) and b[24*3+3:24*3+6]==bytes(3)' ; kills_are after '$NOKILLS'
loaded-from-the-editor-keeps-its-board | mkgame OTHER.LMJ CURRENT=2 KILLS=1,0,0,0,0,0,0,0,0,0,0,0 4,4,1,5,0 3,0,0,0,0 | key Alt+E ; $(pick -2 1) ; $(pick 0 1) ; $LOADAS other ; key Enter ; state after ; snap after ; $END | cell after 4 4 1 5 0 ; empty after 3 0 ; cell after 0 1 1 1 3 ; turn_of after 2 ; kills_are after '$NOKILLS' ; state_is after 'not s["flags"]["EDIT"] and s["screen"]=="graphics" and s["pointer"]==[3,3]'
ROWS

# F1 and Alt+C run the play menu and the shell from the editor; with neither of them
# showing a screen of its own yet, both end the editor as Esc in the menu would: the game
# goes on from the edited board, the game screen redrawn, the tally empty.
table4 game_case <<ROWS
f1-leaves-the-editor | | key Alt+E ; $(pick -2 1) ; $(pick 0 1) ; $(pick 9 1) ; key F1 ; key Esc ; state after ; snap after ; $END | empty after 0 1 ; turn_of after 2 ; kills_are after '$NOKILLS' ; state_is after 'not s["flags"]["EDIT"] and s["flags"]["DIP"] and not s["flags"]["HALTPROGRAM"] and s["screen"]=="graphics"' ; colours after 0 0 'P1 in c'
alt-c-leaves-the-editor | | key Alt+E ; $(pick -2 1) ; $(pick 0 1) ; key Alt+C ; type exit ; key Enter ; state after ; $END | empty after 0 1 ; kills_are after '$NOKILLS' ; state_is after 'not s["flags"]["EDIT"] and s["flags"]["DIP"] and s["screen"]=="graphics"'
f1-with-a-king-missing | | key Alt+E ; $(pick 4 0) ; $(pick -2 1) ; key F1 ; snap msg ; key x ; key Alt+C ; snap msg2 ; key x ; state back ; $(pick 9 7) ; $(pick 4 0) ; key a ; key F1 ; state after ; $END | at msg 22 12 "You must have both Kings setup to continue..." ; at msg2 22 12 "You must have both Kings setup to continue..." ; state_is back 's["flags"]["EDIT"] and s["screen"]=="graphics"' ; cell after 4 0 1 6 4 ; state_is after 'not s["flags"]["EDIT"]'
ROWS

# Player 2 chosen to start and the position saved from the editor: the very first input
# after it, a click on player 2's pawn, moves it in player 2's colour.
table4 game_case <<ROWS
colours-after-a-save-from-the-editor | | key Alt+E ; $(pick 9 1) ; $SAVEAS first ; key Enter ; click left $(cell_xy 3 6) ; click left $(cell_xy 3 5) ; click left $(cell_xy 3 5) ; state s ; snap s ; $END | cell s 3 5 2 1 1 ; colours s 3 5 'P2 in c and P1 not in c' ; turn_of s 1
ROWS

# A hand-made saved game with ten pawns and two kings for player 1 (on row 3) never
# reaches the editor: the loader refuses a player with more pieces of a kind than one
# owns. (The editor's boxes stay at 0 for such a board all the same: the unit tests give
# it one directly.)
OVERFULL="mkgame FULL.LMJ 0,3,1,1,3 1,3,1,1,3 2,3,1,6,4"
game_case overfull "$OVERFULL" "$LOADAS full ; key Enter ; snap notice ; key x ; state loaded ; $END" \
  "row notice 1 'NOTICE:  Load FAILED!!!' ; state_is loaded 's[\"board\"][2][3][\"piece\"]==0 and s[\"screen\"]==\"graphics\"'"

finish

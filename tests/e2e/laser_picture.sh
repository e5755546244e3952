#!/usr/bin/env bash
# What shots leave on a VGA board (B 47, grid origin 128, 20). From the initial position:
#   1. player 1 fires: the bishop on (2, 0) splits the beam, and the downward half destroys
#      player 1's own pawn on (2, 1) from behind (credited to player 2);
#   2. player 2 fires the mirror image and destroys its own pawn on (2, 6);
#   3. player 1 fires again: the downward half now runs the whole column, the bishop on
#      (2, 7) sends a new beam right through the queen onto player 2's king on (4, 7).
# After shot 1 the board is as before but for the emptied square and the cursor frame,
# which takes player 2's colour. After shot 3 the beams stay drawn along their runs, and
# the king's square is empty but for the last run, which is drawn into it again.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"

# pictures_hold "SNAP..." EXPRESSION...: Python expressions over the palette PNGs SNAP...,
# seen as pics[0], pics[1], ... with px(p, x, y) the colour number of pixel (x, y).
pictures_hold() {
  local paths=() snap out
  for snap in $1; do paths+=("$S/$snap.png"); done
  shift
  out=$(python3 - "${#paths[@]}" "${paths[@]}" "$@" <<'PY'

import struct, sys, zlib

from pngread import png_indices as read_indices

def png_indices(path):
    return read_indices(path)[2]

count = int(sys.argv[1])
pics = [png_indices(p) for p in sys.argv[2:2 + count]]
px = lambda p, x, y: p[y][x]
MIRROR = 15
BOARD = {(x, y) for y in range(20, 405) for x in range(128, 513)}

def interior(c, r):  # what ERASEGRID empties: grid line + 1 to + 46
    left, top = 128 + 48 * c, 20 + 48 * r
    return {(x, y) for y in range(top + 1, top + 47) for x in range(left + 1, left + 47)}

def frame(c, r):  # the grid lines around a square, where the cursor frame is drawn
    left, top = 128 + 48 * c, 20 + 48 * r
    return ({(x, y) for x in (left, left + 48) for y in range(top, top + 49)} |
            {(x, y) for y in (top, top + 48) for x in range(left, left + 49)})

def row(y, x1, x2): return {(x, y) for x in range(x1, x2 + 1)}
def column(x, y1, y2): return {(x, y) for y in range(y1, y2 + 1)}

for expression in sys.argv[2 + count:]:
    if not eval('(' + expression + ')'):
        print(' '.join(expression.split()))
PY
  ) || fail "pictures unreadable"
  while read -r line; do [[ -n "$line" ]] && fail "does not hold: $line"; done <<<"$out"
}

run_case ordinary "$START ; snap before ; key F ; snap after ; state after ; key Alt+Q ; key x ; key Alt+Q"
status 0
state_is after 's["board"][2][1]=={"player":0,"piece":0,"rotation":0} and s["kills"]==[[0]*6,[1,0,0,0,0,0]]'
state_is after 's["currentplayer"]==2 and not s["flags"]["GAMEOVER"] and not s["flags"]["FIRE"]'
pictures_hold "before after" \
  'any(px(pics[0], x, y) for (x, y) in interior(2, 1))' \
  'all(px(pics[1], x, y) == 0 for (x, y) in interior(2, 1))' \
  'all(px(pics[0], x, y) == px(pics[1], x, y)
       for (x, y) in BOARD - interior(2, 1) - frame(3, 3))'

run_case king "$START ; key F ; state one ; key F ; state two ; key F ; snap three ; state three ; key x ; key Alt+Q"
status 0
state_is one 's["kills"]==[[0]*6,[1,0,0,0,0,0]] and s["currentplayer"]==2'
state_is two 's["kills"]==[[1,0,0,0,0,0],[1,0,0,0,0,0]] and s["board"][2][6]["piece"]==0'
state_is three 's["kills"]==[[1,0,0,0,0,1],[1,0,0,0,0,0]] and s["board"][4][7]["piece"]==0'
state_is three 's["flags"]["GAMEOVER"]'
# Beam 1 from the king's edge (330.2) left to the bishop's centre, then up to the border;
# beam 2 from the centre (247.5 / 248.5) down to the bottom border (404); beam 3 from the
# centre of (2, 7) (rows 379.5 / 380.5) right to the middle of the king's square (343.5).
# "GAME OVER" is written across rows 4 and 5, so the column is checked above and below.
pictures_hold three \
  'all(px(pics[0], x, y) == MIRROR for (x, y) in
                   row(43, 247, 330) | row(44, 248, 330) | column(247, 20, 43) | column(248, 20, 44)
                   | column(247, 43, 200) | column(248, 43, 200) | column(247, 300, 404)
                   | column(248, 300, 404) | row(379, 247, 343) | row(380, 247, 343))' \
  '{(x, y) for (x, y) in interior(4, 7) if px(pics[0], x, y)}
   == row(379, 321, 343) | row(380, 321, 343)'

finish

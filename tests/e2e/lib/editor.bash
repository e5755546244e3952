# Helpers of the end-to-end scripts of the board editor: the way into it on each adapter,
# pointer walks and clicks on its cells, and the check that the screen is the editor
# screen drawn afresh. Sourced after common.bash and moves.bash.
#
# Cells: the board (0..7, 0..7), box 1 in column -2 (player 2's pieces, row = kind + 1),
# box 2 in column 9 (player 1's), the eraser (-2, 1), the starting-player square (9, 1).

# layout ADAPTER: sets ADAPTER, the layout (B, GX, GY), the way into the editor (ENTER)
# and the colours of the pieces (P1, P2).
layout() {
  ADAPTER=$1
  case $1 in
    vga) B=47 GX=128 GY=20 P1=1 P2=4 ENTER="$START ; key Alt+E" ;;
    ega) B=34 GX=180 GY=15 P1=1 P2=4 ENTER="$START ; key Alt+E" ;;
    # The mouse warning and the picture each take a key before the intro's.
    cga) B=19 GX=80 GY=8 P1=2 P2=1 ENTER="key Space ; key Space ; $START ; key Alt+E" ;;
  esac
}

# cell_xy C R: the pixel in the middle of cell (C, R).
cell_xy() { echo "$((GX + $1 * (B + 1) + B / 2)) $((GY + $2 * (B + 1) + B / 2))"; }

# to C R: the pointer to cell (C, R) from anywhere, by keys: up-left until it rests on
# the eraser (-2, 1), then right and down. Only where the pointer may move (not while a
# piece is being turned).
to() {
  local s="key Home" i right=0
  for ((i = 1; i < 9; i++)); do s+=" ; key Home"; done
  if (($1 >= 0)); then right=$(($1 == 9 ? 9 : $1 + 1)); fi
  for ((i = 0; i < right; i++)); do s+=" ; key Right"; done
  if (($2 == 0)); then s+=" ; key Up"; fi
  for ((i = 1; i < $2; i++)); do s+=" ; key Down"; done
  echo "$s"
}
# pick C R: Accept on cell (C, R); clicks C R: a left click there.
pick() { echo "$(to "$1" "$2") ; key a"; }
clicks() { echo "click left $(cell_xy "$1" "$2")"; }

# fresh NAME: snap and state NAME where the editor waits for a first pick, then Alt+E,
# which draws the editor screen afresh from the board, and NAME-fresh.
fresh() { echo "snap $1 ; state $1 ; key Alt+E ; snap $1-fresh ; state $1-fresh"; }

# as_fresh NAME: the screen of NAME is the fresh one but for the inside of the
# starting-player square, which the redraw leaves unpainted; the box counts are those
# derived afresh from the board.
as_fresh() {
  python3 - "$S/$1.png" "$S/$1-fresh.png" "$B" "$GX" "$GY" <<'PY' || fail "$1.png is not the editor screen drawn afresh"
import sys
from pngread import png_indices
w, h, shown = png_indices(sys.argv[1])
_, _, fresh = png_indices(sys.argv[2])
B, GX, GY = map(int, sys.argv[3:6])
left, top = GX + 9 * (B + 1), GY + B + 1
bad = [(x, y) for y in range(h) for x in range(w)
       if shown[y][x] != fresh[y][x] and not (left < x <= left + B and top < y <= top + B)]
if bad:
    print(f'{len(bad)} pixels differ, the first at {bad[0]}')
    sys.exit(1)
PY
  state_is "$1" "s['kills']==$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["kills"])' "$S/$1-fresh.json")"
}

# painted SNAP PLAYERCOLOUR: the starting-player square is filled with that colour.
painted() {
  python3 - "$S/$1.png" "$B" "$GX" "$GY" "$2" <<'PY' || fail "$1.png: the starting-player square is not filled with colour $2"
import sys
from pngread import png_indices
w, h, rows = png_indices(sys.argv[1])
B, GX, GY, C = map(int, sys.argv[2:6])
left, top = GX + 9 * (B + 1), GY + B + 1
sys.exit(0 if all(rows[y][x] == C for y in range(top + 1, top + B + 1)
                  for x in range(left + 1, left + B + 1)) else 1)
PY
}

# colours SNAP C R EXPRESSION: EXPRESSION holds for the set `c` of colours other than
# black inside cell (C, R); P1, P2 and MIRROR name the piece colours.
colours() {
  python3 - "$S/$1.png" "$B" "$GX" "$GY" "$2" "$3" "$P1" "$P2" "$4" <<'PY' || fail "$1.png cell $2,$3: $4 does not hold"
import sys
from pngread import png_indices
w, h, rows = png_indices(sys.argv[1])
B, GX, GY, col, row, P1, P2 = map(int, sys.argv[2:9])
MIRROR = 3 if P1 == 2 else 15
l, t = GX + col * (B + 1), GY + row * (B + 1)
c = {rows[y][x] for y in range(t + 1, t + B) for x in range(l + 1, l + B)} - {0}
sys.exit(0 if eval(sys.argv[9]) else 1)
PY
}

pointer_at() { state_is "$1" "s['pointer']==[$2,$3]"; }
boxes_are() { state_is "$1" "s['kills']==$2"; }
ENTRYBOXES='[[1,7,7,7,8,0],[1,7,7,7,8,0]]'

# editor_case NAME SCRIPT CHECKS: a table row of the editor scripts on $ADAPTER, the
# script starting in the editor.
editor_case() {
  run_case "$ADAPTER-$1" "$ENTER ; $2" --adapter "$ADAPTER"
  check_all "$3"
}

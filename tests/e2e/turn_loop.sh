#!/usr/bin/env bash
# The turn loop: a new game starts in graphics mode from the initial position with
# player 1 to move; the cursor moves with the arrows and stops at the edges; a shot passes
# the turn; choosing a square without one's own piece beeps; Alt+Q ends the game, a key
# leaves the game-over screen and the next game starts afresh. The pictures: the cursor
# frame follows the cursor, "THAT IS NOT YOUR PIECE!" replaces the credits line, and
# "GAME OVER" is written across the board, on VGA, EGA and a 4-colour screen.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
# The CGA-class adapters first warn about mouse drivers, and their picture takes a key.
START_CGA="key Space ; key Space ; key Space ; key Down ; key Down ; key Enter"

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

# picture_is SNAP ADAPTER EXPRESSION: a Python expression over the palette PNG SNAP holds.
# It sees px(x, y) (the colour number), the layout B, GX, GY and colours GRID, P1PTR,
# P2PTR, MIRROR of ADAPTER, maxx/maxy, and:
#   frame(c, r)          the colours on the four sides of the frame around square (c, r)
#   sides(c, r, which)   the same for some sides only, from "tblr"
#   lit(x0, y0, x1, y1)  the set of colours other than 0 in that rectangle
#   span(y0, y1)         (leftmost, rightmost) x of anything lit in rows y0..y1
picture_is() {
  local out
  out=$(python3 - "$S/$1.png" "$2" "$3" <<'PY'
import struct, sys, zlib

from pngread import png_indices

w, h, rows = png_indices(sys.argv[1])
maxx, maxy = w - 1, h - 1
LAYOUTS = {  # B, GX, GY, GRID, P1PTR, P2PTR, MIRROR
    'vga': (47, 128, 20, 7, 9, 12, 15),
    'ega': (34, 180, 15, 7, 9, 12, 15),
    'cga': (19, 80, 8, 1, 2, 3, 3),
}
B, GX, GY, GRID, P1PTR, P2PTR, MIRROR = LAYOUTS[sys.argv[2]]
px = lambda x, y: rows[y][x]

def sides(c, r, which):
    l, t = GX + c * (B + 1), GY + r * (B + 1)
    got = set()
    for i in range(1, B + 1):  # corners are shared with the neighbours' frames
        if 't' in which: got.add(px(l + i, t))
        if 'b' in which: got.add(px(l + i, t + B + 1))
        if 'l' in which: got.add(px(l, t + i))
        if 'r' in which: got.add(px(l + B + 1, t + i))
    return got

frame = lambda c, r: sides(c, r, 'tblr')
lit = lambda x0, y0, x1, y1: {px(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)} - {0}

def span(y0, y1):
    xs = [x for y in range(y0, y1 + 1) for x in range(w) if px(x, y)]
    return (min(xs), max(xs)) if xs else None

sys.exit(0 if eval(sys.argv[3]) else 1)
PY
  ) || fail "$1.png: $3 does not hold $out"
}

# The message strip is the bottom line (the top line on the 320 x 200 screens): the
# credits "Lumenjoust by:  Orvel Tamsin" (28 characters of 8 pixels, centred) or the
# warning "THAT IS NOT YOUR PIECE!" (23), in the mirror colour.
credits_in() { picture_is "$1" "$2" "$(strip_expr 28)"; }
warning_in() { picture_is "$1" "$2" "$(strip_expr 23)"; }
# The text's first cell starts at the centre less half its width; its last character
# (a "!" or an "n") need not reach the end of the last cell.
strip_expr() {
  echo "(lambda y0, y1, half: span(y0, y1) is not None and abs(span(y0, y1)[0] - (maxx // 2 - half)) <= 1 and maxx // 2 + half - 9 < span(y0, y1)[1] < maxx // 2 + half and lit(0, y0, maxx, y1) == {MIRROR})(*((0, 7) if maxx == 319 else (maxy - 8, maxy)), $1 * 4)"
}

picture_case() {
  local start=$START
  [[ $2 == cga ]] && start=$START_CGA
  run_case "$1" "$start ; $3" --adapter "$2"
  local check
  while read -r check; do
    [[ -n "$check" ]] && eval "$check"
  done <<<"${4// ; /$'\n'}"
}

# Up from (3, 3) to (3, 2), then A on the empty square (2, 2): the error beep, the warning
# and no frame until the cursor moves again, to (3, 2); then R on player 2's pawn.
MOVES="snap start ; key Up ; snap up ; key Left ; snap left ; key a ; snap warned ; key Right ; snap moved ; key Down ; key Down ; key Down ; key Down ; key r ; snap theirs ; key Alt+Q ; snap over ; state over ; key x ; snap menu ; state menu ; key Alt+Q"
for adapter in vga ega cga; do
  picture_case "pictures-$adapter" "$adapter" "$MOVES" "$(cat <<CHECKS
picture_is start $adapter 'frame(3, 3) == {P1PTR} and frame(3, 2) - sides(3, 2, "b") == {GRID}'
credits_in start $adapter
picture_is up $adapter 'frame(3, 2) == {P1PTR} and sides(3, 3, "blr") == {GRID}'
picture_is left $adapter 'frame(2, 2) == {P1PTR} and sides(3, 2, "tbr") == {GRID}'
picture_is warned $adapter 'frame(2, 2) == {GRID} and frame(3, 2) == {GRID}'
warning_in warned $adapter
picture_is moved $adapter 'frame(3, 2) == {P1PTR} and sides(2, 2, "tbl") == {GRID}'
warning_in moved $adapter
picture_is theirs $adapter 'frame(3, 6) == {GRID}'
warning_in theirs $adapter
picture_is over $adapter 'MIRROR in lit(GX, maxy // 2 - 4, GX + 8 * B + 8, maxy // 2 + 4) and span(maxy // 2 - 2, maxy // 2 + 2)[1] - span(maxy // 2 - 2, maxy // 2 + 2)[0] > 4 * B'
state_is over 's["screen"]=="graphics" and s["flags"]["HALTPROGRAM"]'
state_is menu 's["screen"]=="text"'
at menu 27 6 "Lumenjoust New Game Menu:"
beeps 2
status 0
CHECKS
)"
done

finish

#!/usr/bin/env bash
# Every adapter: the layout and colours a new game sets up, as the state file shows them;
# the monochrome adapters are refused at start-up with the two lines and status 0.
# Usage: adapters.sh BINARY RUNDIR
source "$(dirname "$0")/lib/common.bash"

# The keys before the menu listens (three on the 4-colour adapters: warning, picture,
# one thrown away), then Down Down Enter starts the game.
start() {
  case $1 in
    cga|mcga|att400) echo "key Space ; key Space ; key Space ; key Down ; key Down ; key Enter" ;;
    *) echo "key Space ; key Down ; key Down ; key Enter" ;;
  esac
}

# adapter | gd gm as detected (the mode entered is a local choice) | boxsize gridstartx gridstarty | grid p1 p1pointer p2 p2pointer reflector
while IFS='|' read -r adapter mode layout colours; do
  adapter=$(trim "$adapter"); [[ -z $adapter || $adapter == \#* ]] && continue
  read -r gd gm <<<"$mode"; read -r box gx gy <<<"$layout"
  run_case "$adapter" "$(start "$adapter") ; state board ; key Alt+Q ; key Space ; key Alt+Q" \
    --adapter "$adapter"
  status 0
  screen board graphics
  state_is board "(s['gd'], s['gm']) == ($gd, $gm)"
  state_is board "(s['boxsize'], s['gridstartx'], s['gridstarty']) == ($box, $gx, $gy)"
  state_is board "s['board'][4][0] == {'player': 1, 'piece': 6, 'rotation': 4}"
  state_is board "s['currentplayer'] == 1 and s['pointer'] == [3, 3]"
  read -r grid p1 p1p p2 p2p refl <<<"$colours"
  state_is board "s['colors'] == {'gridline': $grid, 'player1': $p1, 'player1pointer': $p1p, 'player2': $p2, 'player2pointer': $p2p, 'reflector': $refl}"
done <<'TABLE'
vga     | 9 2 | 47 128 20 | 7 1 9 4 12 15
ibm8514 | 6 0 | 47 128 20 | 7 1 9 4 12 15
ega     | 3 1 | 34 180 15 | 7 1 9 4 12 15
ega64   | 4 1 | 34 180 15 | 7 1 9 4 12 15
cga     | 1 4 | 19 80 8   | 1 2 2 1 3 3
mcga    | 2 5 | 19 80 8   | 1 2 2 1 3 3
att400  | 8 5 | 19 80 8   | 1 2 2 1 3 3
TABLE

for adapter in herc egamono pc3270; do
  run_case "$adapter-refused" "# no input" --adapter "$adapter"
  status 0
  row exit 1 "Error... That graphics  adapter is  NOT  suppoted by"
  row exit 2 "         this program because of It's lack of color."
  row exit 3 ""
done

finish

#!/usr/bin/env bash
# Saved games on disk: a game saved and loaded again comes back whole, the file is the
# 223-byte layout, hand-made files are loaded or refused by their length and values, a
# failed load leaves the game as it was, and a save that fails leaves an old saved game of
# that name as it was.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"  # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"             # end the game, leave game over, leave
ORIGRUN=$RUNDIR

# mkgame FILE [SIZE] [OFFSET=VALUE...]: the known game into FILE (in the current
# directory), cut or padded with 0x7F bytes to SIZE, then single bytes changed. The known
# game is the initial position less player 1's pawn of column 0 and player 2's pawn of
# column 7, with player 2's pawn of column 3 two squares ahead; player 2 to move; each
# player has taken one pawn; the players are Ann and Bob.
mkgame() {
  python3 - "$@" <<'PY'
import sys
f = bytearray(223)
def cell(x, y, player, piece, rotation): f[24 * x + 3 * y:24 * x + 3 * y + 3] = bytes([player, piece, rotation])
kinds = [(2, 3), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 4)]
kinds7 = [(2, 2), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 1)]
for x in range(8):
    cell(x, 0, 1, *kinds[x]); cell(x, 7, 2, *kinds7[x])
    cell(x, 1, 1, 1, 3); cell(x, 6, 2, 1, 1)
cell(0, 1, 0, 0, 0); cell(7, 6, 0, 0, 0); cell(3, 6, 0, 0, 0); cell(3, 4, 2, 1, 1)
f[192] = 2
f[193] = 1; f[199] = 1
f[205:208] = b'Ann'; f[214:217] = b'Bob'
args = sys.argv[2:]
if args and '=' not in args[0]:
    size = int(args.pop(0)); f = (f + b'\x7f' * size)[:size]
for a in args:
    offset, value = a.split('='); f[int(offset)] = int(value)
open(sys.argv[1], 'wb').write(f)
PY
}

# holds STATE FILE: the game of state file STATE is the game of saved game FILE (of the
# case's run directory): board, player to move, tally and names.
holds() {
  python3 - "$S/$1.json" "$RUN/$2" <<'PY' || fail "$1.json does not hold the game of $2"
import json, sys
s = json.load(open(sys.argv[1])); b = open(sys.argv[2], 'rb').read()
ok = all([s['board'][x][y]['player'], s['board'][x][y]['piece'], s['board'][x][y]['rotation']]
         == list(b[24 * x + 3 * y:24 * x + 3 * y + 3]) for x in range(8) for y in range(8))
ok = ok and s['currentplayer'] == b[192]
ok = ok and s['kills'] == [list(b[193:199]), list(b[199:205])]
name = lambda raw: bytes(c for c in raw if c).decode('latin-1')
ok = ok and s['names'] == [name(b[205:214]), name(b[214:223])]
sys.exit(0 if ok else 1)
PY
}

# same_game STATE OTHER: board, player to move, tally and names of two state files agree.
same_game() {
  python3 - "$S/$1.json" "$S/$2.json" <<'PY' || fail "$1.json and $2.json hold different games"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
sys.exit(0 if all(a[k] == b[k] for k in ('board', 'currentplayer', 'kills', 'names')) else 1)
PY
}

# file_is FILE EXPRESSION: a Python expression over the bytes `b` of FILE holds.
file_is() {
  python3 -c 'import sys; b=open(sys.argv[1],"rb").read(); sys.exit(0 if eval(sys.argv[2]) else 1)' \
    "$RUN/$1" "$2" 2>/dev/null || fail "$1: $2 does not hold"
}
same_file() { cmp -s "$RUN/$1" "$RUN/$2" || fail "$1 and $2 differ"; }
absent() { [[ ! -e "$RUN/$1" ]] || fail "$1 is there"; }
only_lmj() {
  local got
  got=$(cd "$RUN" && ls | grep -E '\.(LMJ|\$\$\$)$' | tr '\n' ' ')
  [[ "$got" == "$1" ]] || fail "saved games are '$got', expected '$1'"
}

LOADFAILED=(
  "NOTICE:  Load FAILED!!!" ""
  "CAUSES:  File is not on disk..."
  "         File is corrupted..."
  "         File is not of a recognized data type...")
# load_failed SNAP: the load failure notice.
load_failed() {
  local i
  for i in 0 1 2 3 4; do row "$1" $((i + 1)) "${LOADFAILED[$i]}"; done
  row "$1" 6 ""
  row "$1" 25 "Press any key to return to current game..."
}
save_failed() {
  row "$1" 1 "NOTICE:  Save FAILED!!!"
  row "$1" 2 "         Disk is probably full..."
  row "$1" 3 ""
  row "$1" 25 "Press any key to return to current game..."
}

# file_case NAME | SETUP | SCRIPT | CHECKS: SETUP runs in a fresh copy of the installation
# set, then the game starts and SCRIPT follows; RUN is the run directory afterwards.
file_case() {
  local base="$WORK/base-$1"
  cp -r "$ORIGRUN" "$base"
  (cd "$base" && eval "$2") || fail "set-up of $1 failed"
  RUNDIR=$base run_case "$1" "$START ; $3"
  RUN="$WORK/$1/run"
  check_all "$4"
}

table4() {
  local fn=$1 name setup script checks
  while IFS='|' read -r name setup script checks; do
    name=$(trim "$name")
    [[ -z "$name" || "$name" == \#* ]] && continue
    "$fn" "$name" "$(trim "$setup")" "$(trim "$script")" "$(trim "$checks")"
  done
}

LOADKNOWN="key Alt+L ; type known ; key Enter ; state known"

table4 file_case <<ROWS
# name | setup | script | checks
round-trip | mkgame KNOWN.LMJ | key Up ; key Alt+S ; type start ; key Enter ; state s0 ; $LOADKNOWN ; key Alt+S ; type copy ; key Enter ; key Alt+L ; type start ; key Enter ; state s1 ; $QUITGAME | file_is START.LMJ 'len(b)==223' ; holds s0 START.LMJ ; state_is s0 's["screen"]=="graphics" and s["pointer"]==[3,3] and s["names"]==["Player #1","Player #2"]' ; holds known KNOWN.LMJ ; state_is known 's["currentplayer"]==2 and s["names"]==["Ann","Bob"] and s["kills"]==[[1,0,0,0,0,0],[1,0,0,0,0,0]]' ; same_file COPY.LMJ KNOWN.LMJ ; same_game s1 s0 ; only_lmj "COPY.LMJ KNOWN.LMJ START.LMJ " ; beeps 0 ; status 0
layout | | key Alt+S ; type layout ; key Enter ; $QUITGAME | file_is LAYOUT.LMJ 'len(b)==223 and b[0:3]==bytes([1,2,3]) and b[24*4:24*4+3]==bytes([1,6,4]) and b[24*4+21:24*4+24]==bytes([2,6,4]) and b[24*7+21:24*7+24]==bytes([2,2,1]) and b[24*7:24*7+3]==bytes([1,2,4]) and b[21:24]==bytes([2,2,2]) and b[24*3+3*2:24*3+3*6]==bytes(12)' ; file_is LAYOUT.LMJ 'b[192]==1 and b[193:205]==bytes(12) and b[205:223]==b"Player #1Player #2"'
saved-player-to-move | mkgame KNOWN.LMJ | $LOADKNOWN ; key Alt+S ; type two ; key Enter ; $QUITGAME | file_is TWO.LMJ 'b[192]==2 and b[205:214]==b"Ann"+bytes(6)'
load-224-bytes | mkgame LONG.LMJ 224 | key Alt+L ; type long ; key Enter ; state s ; $QUITGAME | holds s LONG.LMJ ; state_is s 's["currentplayer"]==2' ; beeps 0
load-a-kilobyte | mkgame LONG.LMJ 1024 | key Alt+L ; type long ; key Enter ; state s ; $QUITGAME | holds s LONG.LMJ
load-rotation-0 | mkgame ROT0.LMJ 223 $((24 * 2 + 3 * 1 + 2))=0 | key Alt+L ; type rot0 ; key Enter ; state s ; $QUITGAME | state_is s 's["board"][2][1]=={"player":1,"piece":1,"rotation":0} and s["currentplayer"]==2'
load-empty-name | mkgame NONAME.LMJ 223 205=0 206=0 207=0 | key Alt+L ; type noname ; key Enter ; state s ; $QUITGAME | state_is s 's["names"]==["","Bob"]'
load-zeros-within-name | mkgame GAPS.LMJ 223 205=0 207=0 210=67 | key Alt+L ; type gaps ; key Enter ; state s ; $QUITGAME | state_is s 's["names"]==["nC","Bob"]'
ROWS

# A load that fails: the notice, then the game exactly as it was before, names and tally
# included (the known game is loaded first so that they are not the defaults).
bad_load_case() {
  file_case "$1" "mkgame KNOWN.LMJ ; $2" \
    "$LOADKNOWN ; key Alt+L ; type $3 ; key Enter ; snap notice ; key Space ; state after ; $QUITGAME" \
    "load_failed notice ; same_game after known ; state_is after 's[\"screen\"]==\"graphics\"' ; beeps 1 ; status 0"
}
cat <<ROWS | while IFS='|' read -r name setup typed; do
load-222-bytes | mkgame BAD.LMJ 222 | bad
load-empty-file | : >BAD.LMJ | bad
load-player-3 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1))=3 | bad
load-piece-7 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1 + 1))=7 | bad
load-rotation-5 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1 + 2))=5 | bad
load-kill-count-10 | mkgame BAD.LMJ 223 204=10 | bad
load-player-to-move-0 | mkgame BAD.LMJ 223 192=0 | bad
load-player-to-move-3 | mkgame BAD.LMJ 223 192=3 | bad
load-owner-without-piece | mkgame BAD.LMJ 223 $((24 * 3 + 3 * 3))=2 | bad
load-piece-without-owner | mkgame BAD.LMJ 223 $((24 * 4 + 3 * 7))=0 | bad
load-missing-file | mkgame OTHER.LMJ | nothere
load-a-directory | mkdir DIR.LMJ | dir
ROWS
  bad_load_case "$(trim "$name")" "$(trim "$setup")" "$(trim "$typed")"
done

OLDGAME="mkgame GAME.LMJ"
table4 file_case <<ROWS
# name | setup | script | checks
overwrite-without-question | mkgame GAME.LMJ 40 | key Alt+S ; type game ; key Enter ; state s ; $QUITGAME | file_is GAME.LMJ 'len(b)==223' ; holds s GAME.LMJ ; only_lmj "GAME.LMJ " ; beeps 0
esc-saves-nothing | | key Alt+S ; type ab ; key Esc ; state s ; $QUITGAME | only_lmj "" ; state_is s 's["screen"]=="graphics"' ; beeps 1
esc-loads-nothing | mkgame KNOWN.LMJ | key Alt+L ; type known ; key Esc ; state s ; $QUITGAME | state_is s 's["currentplayer"]==1 and s["names"]==["Player #1","Player #2"] and s["board"][3][6]["piece"]==1' ; beeps 1
# Without the owner's write bit a host file is read-only for DOS, for root as well: the
# saved game cannot be replaced, and the save fails.
save-onto-read-only | $OLDGAME ; chmod a-w GAME.LMJ | key Alt+S ; type game ; key Enter ; snap notice ; key Space ; state after ; $QUITGAME | save_failed notice ; same_file GAME.LMJ ../../base-save-onto-read-only/GAME.LMJ ; only_lmj "GAME.LMJ " ; state_is after 's["screen"]=="graphics" and s["currentplayer"]==1' ; beeps 1 ; status 0
ROWS

# A full disk. The game runs in a small file system of its own (a tmpfs mounted in a
# mount namespace of this run), filled up before the game starts: the new saved game finds
# no room. This needs the right to mount; without it the case is reported as skipped.
full_disk_case() {
  CASE=save-onto-full-disk
  local dir="$WORK/$CASE"
  mkdir -p "$dir/snaps" "$dir/run"
  S="$dir/snaps"
  RUN="$dir/kept"
  mkdir -p "$RUN"
  if ! unshare -m true 2>/dev/null; then
    skip "no mount namespace here (needs the right to mount)"
    return
  fi
  printf '%s\n' "${1// ; /$'\n'}" >"$dir/script"
  (cd "$dir" && mkgame old.lmj)
  unshare -m bash -c '
    set -e
    dir=$1 bin=$2 orig=$3
    mount -t tmpfs -o size=512k tmpfs "$dir/run"  # room for the set, then filled up
    cp -r "$orig"/. "$dir/run"/
    cp "$dir/old.lmj" "$dir/run/GAME.LMJ"
    cat /dev/zero >"$dir/run/filler-of-the-disk" 2>/dev/null || true
    cd "$dir/run"
    set +e
    "$bin" --headless --timeout 30 --script "$dir/script" --snap-dir "$dir/snaps" \
      --record-audio "$dir/audio.wav" >"$dir/stdout" 2>"$dir/stderr"
    echo $? >"$dir/status"
    cp GAME.LMJ "$dir/kept/GAME.LMJ"
    cp "$dir/old.lmj" "$dir/kept/OLD.LMJ"
    ls >"$dir/kept/listing"
  ' _ "$dir" "$BIN" "$ORIGRUN" || { fail "could not set up the full disk"; return; }
  STATUS=$(cat "$dir/status")
  check_all "$2"
}
TEMPFILE='GAME.$$$'  # where the new saved game is written before it replaces the old
# listed NAME YES|NO: the run directory of the full disk held NAME at the end, or not.
listed() {
  local there=no
  grep -qxF "$1" "$RUN/listing" && there=yes
  [[ $there == "$2" ]] || fail "$1 in the directory at the end: $there, expected $2"
}
full_disk_case "$START ; key Alt+S ; type game ; key Enter ; snap notice ; key Space ; state after ; $QUITGAME" \
  'save_failed notice ; same_file GAME.LMJ OLD.LMJ ; listed GAME.LMJ yes ; listed "$TEMPFILE" no ; beeps 1 ; status 0 ; screen after graphics'

finish

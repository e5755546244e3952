#!/usr/bin/env bash
# Saved games on disk: a game saved and loaded again comes back whole, the file is the
# 223-byte layout, hand-made files are loaded or refused by their length and values, a
# failed load leaves the game as it was, and a save that fails leaves an old saved game of
# that name as it was.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/savegames.bash"

ORIGRUN=$RUNDIR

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
# Not a pipe: the loop must run in this shell, or its failures would not count.
while IFS='|' read -r name setup typed; do
  name=$(trim "$name")
  [[ -z "$name" || "$name" == \#* ]] && continue
  bad_load_case "$name" "$(trim "$setup")" "$(trim "$typed")"
done <<ROWS
load-222-bytes | mkgame BAD.LMJ 222 | bad
load-empty-file | : >BAD.LMJ | bad
load-player-3 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1))=3 | bad
load-piece-7 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1 + 1))=7 | bad
load-rotation-5 | mkgame BAD.LMJ 223 $((24 * 5 + 3 * 1 + 2))=5 | bad
load-kill-count-10 | mkgame BAD.LMJ 223 204=10 | bad
# player 1 has taken 3 pawns of player 2, who has 7 on the board: 10 of one kind
load-more-pawns-than-owned | mkgame BAD.LMJ 223 193=3 | bad
load-player-to-move-0 | mkgame BAD.LMJ 223 192=0 | bad
load-player-to-move-3 | mkgame BAD.LMJ 223 192=3 | bad
load-owner-without-piece | mkgame BAD.LMJ 223 $((24 * 3 + 3 * 3))=2 | bad
load-piece-without-owner | mkgame BAD.LMJ 223 $((24 * 4 + 3 * 7))=0 | bad
load-missing-file | mkgame OTHER.LMJ | nothere
load-a-directory | mkdir DIR.LMJ | dir
ROWS

OLDGAME="mkgame GAME.LMJ"
# Where the links of the set-ups below lead: outside every run directory.
OUTSIDE="$WORK/outside.txt"
echo "not a saved game" >"$OUTSIDE"
outside_untouched() {
  [[ "$(cat "$OUTSIDE")" == "not a saved game" ]] || fail "the file outside was written"
  [[ ! -e "$WORK/nowhere" ]] || fail "the target of a dangling link was created"
}
plain_file() { [[ -f "$RUN/$1" && ! -L "$RUN/$1" ]] || fail "$1 is not a plain file"; }
TEMPGAME='GAME.$$$' TEMPKEEP='KEEP.$$$'  # the temporary names of the saves below
table4 file_case <<ROWS
# name | setup | script | checks
overwrite-without-question | mkgame GAME.LMJ 40 | key Alt+S ; type game ; key Enter ; state s ; $QUITGAME | file_is GAME.LMJ 'len(b)==223' ; holds s GAME.LMJ ; only_lmj "GAME.LMJ " ; beeps 0
esc-saves-nothing | | key Alt+S ; type ab ; key Esc ; state s ; $QUITGAME | only_lmj "" ; state_is s 's["screen"]=="graphics"' ; beeps 1
esc-loads-nothing | mkgame KNOWN.LMJ | key Alt+L ; type known ; key Esc ; state s ; $QUITGAME | state_is s 's["currentplayer"]==1 and s["names"]==["Player #1","Player #2"] and s["board"][3][6]["piece"]==1' ; beeps 1
# Without the owner's write bit a host file is read-only for DOS, for root as well: the
# saved game cannot be replaced, and the save fails.
# Two spellings of one name on a case-sensitive disk: the save replaces the one the
# listing shows, and the other stays as it was.
save-beside-a-case-twin | mkgame KEEP.LMJ ; mkgame keep.lmj 223 192=1 | key Alt+S ; type keep ; key Enter ; state s ; $QUITGAME | holds s KEEP.LMJ ; file_is keep.lmj 'b[192]==1' ; absent '$TEMPKEEP' ; beeps 0 ; status 0
# Whatever a save cut short left under the temporary name is never written through.
save-past-a-link-outside | $OLDGAME ; ln -s "$OUTSIDE" '$TEMPGAME' | key Alt+S ; type game ; key Enter ; state s ; $QUITGAME | holds s GAME.LMJ ; plain_file GAME.LMJ ; absent '$TEMPGAME' ; outside_untouched ; beeps 0
save-past-a-dangling-link | $OLDGAME ; ln -s "$WORK/nowhere" '$TEMPGAME' | key Alt+S ; type game ; key Enter ; snap notice ; key Space ; $QUITGAME | save_failed notice ; same_file GAME.LMJ ../../base-save-past-a-dangling-link/GAME.LMJ ; outside_untouched ; beeps 1 ; status 0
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

# The save's last step: once the rename has put the saved game in place, its directory is
# put on the disk too (the directory opened and flushed), so that a power cut just after
# the save cannot lose the file.
CASE=directory-flushed
if command -v strace >/dev/null 2>&1; then
  dir=$WORK/flushed
  cp -r "$ORIGRUN" "$dir"
  printf '%s\n' "${START// ; /$'\n'}" "key Alt+S" "type flushed" "key Enter" "${QUITGAME// ; /$'\n'}" >"$dir/script"
  (cd "$dir" && strace -f -qq -e trace=rename,renameat,renameat2,openat,fsync -o "$WORK/flushed.trace" \
    "$BIN" --headless --timeout 30 --script script >/dev/null 2>&1)
  [[ -f "$dir/FLUSHED.LMJ" ]] || fail "the game was not saved"
  # After the rename to FLUSHED.LMJ: a directory opened as descriptor N, then fsync(N) = 0.
  awk '/rename.*"[^"]*FLUSHED.LMJ"/ { renamed = 1; next }
       renamed && /openat\(.*O_DIRECTORY.*= [0-9]+$/ { fd = $NF; next }
       renamed && fd != "" && $0 ~ "fsync\\(" fd "\\) += 0" { flushed = 1 }
       END { exit flushed ? 0 : 1 }' "$WORK/flushed.trace" ||
    fail "no directory was flushed after the rename: $(grep -A3 FLUSHED.LMJ "$WORK/flushed.trace" | tail -4)"
else
  skip "strace is not installed, so the save's system calls cannot be watched"
fi

finish

#!/usr/bin/env bash
# The save and load screens: their texts, the file name entry (digits and letters only,
# upper case, at most 8, Backspace, Enter and Esc, each refusal a beep), the sorted
# listing of the saved games in five columns of 18 with at most 90 names, and the notices
# when there are no saved games.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"  # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"             # end the game, leave game over, leave
ORIGRUN=$RUNDIR

SAVEPROMPT="    Please enter filename to save to : "
LOADPROMPT="   Please enter filename to Load from : "

# A saved game the loader accepts: an empty board but for the two kings, player 1 to move.
mkgame() {
  python3 -c '
import sys
f = bytearray(223)
f[24 * 4:24 * 4 + 3] = bytes([1, 6, 4]); f[24 * 4 + 21:24 * 4 + 24] = bytes([2, 6, 4])
f[192] = 1
for name in sys.argv[1:]: open(name, "wb").write(f)' "$@"
}

# save_screen SNAP: the save screen's head with an empty name field.
save_screen() {
  row "$1" 1 "Save game?  Press ESC to abort..."
  row "$1" 2 ""
  row "$1" 3 "${SAVEPROMPT}.LMJ"
  row "$1" 4 ""
  row "$1" 5 "Directory Listing: "
  row "$1" 6 ""
}
load_screen() {
  row "$1" 1 "Load game?  Press ESC to abort..."
  row "$1" 2 ""
  row "$1" 3 "${LOADPROMPT}.LMJ"
  row "$1" 4 ""
  row "$1" 5 "Directory Listing: "
  row "$1" 6 ""
}

# listing SNAP NAME...: rows 7 to 24 of SNAP hold exactly these names, column by column,
# each right-aligned in its field of 15 columns; nothing else stands below row 6.
listing() {
  local snap=$1
  shift
  python3 - "$S/$snap.txt" "$@" <<'PY' || fail "$snap: the listing is not $(echo "$@" | head -c 200)..."
import sys
rows = open(sys.argv[1], encoding='utf-8').read().split('\n')
want = sys.argv[2:]
got = []
for column in range(5):
    for row in range(7, 25):
        field = rows[row - 1][column * 15:column * 15 + 15]
        if field.strip():
            assert field == field.strip().rjust(15), f'not right-aligned: {field!r}'
            got.append(field.strip())
assert rows[24][75:].strip() == '' and all(r[75:].strip() == '' for r in rows[6:24]), 'beyond column 75'
if got != want:
    print('listing:', got[:8], '...', len(got), 'names', file=sys.stderr)
    sys.exit(1)
PY
}

# screen_case NAME | SETUP | SCRIPT | CHECKS: SETUP runs in a fresh copy of the
# installation set, then the game starts and SCRIPT follows; RUN is the run directory.
screen_case() {
  local base="$WORK/base-$1"
  cp -r "$ORIGRUN" "$base"
  (cd "$base" && eval "$2") || fail "set-up of $1 failed"
  RUNDIR=$base run_case "$1" "$START ; $3"
  RUN="$WORK/$1/run"
  check_all "$4"
}
UNFINISHED='GAME2.$$$'  # the name a save writes to before it replaces GAME2.LMJ
present() { [[ -e "$RUN/$1" ]] || fail "$1 is not there"; }
saved() { [[ -f "$RUN/$1" && $(stat -c %s "$RUN/$1") == 223 ]] || fail "no 223-byte $1"; }
none_saved() {
  local got
  got=$(cd "$RUN" && ls | grep -E '\.(LMJ|\$\$\$)$' | tr '\n' ' ')
  [[ -z "$got" ]] || fail "saved games left: $got"
}

FILES95=$(printf 'F%03d.LMJ ' $(seq 0 94))
FILES90=$(printf 'F%03d.LMJ ' $(seq 0 89))
FILES86=$(printf 'F%03d.LMJ ' $(seq 0 85))

table4 screen_case <<ROWS
# name | setup | script | checks
save-no-files | | key Alt+S ; snap s ; key Esc ; $QUITGAME | save_screen s ; row s 12 "              There are no .LMJ files in the current directory..." ; row s 7 "" ; row s 11 "" ; row s 13 "" ; row s 25 "" ; beeps 1
save-types-upper-case | | key Alt+S ; type game1 ; snap s ; key Enter ; state after ; $QUITGAME | row s 3 "${SAVEPROMPT}GAME1.LMJ" ; saved GAME1.LMJ ; screen after graphics ; beeps 0
save-ninth-character | | key Alt+S ; type abcdefghi ; snap s ; key Enter ; $QUITGAME | row s 3 "${SAVEPROMPT}ABCDEFGH.LMJ" ; saved ABCDEFGH.LMJ ; beeps 1
save-digits-and-letters-only | | key Alt+S ; type a-b c.9_Z ; snap s ; key Enter ; $QUITGAME | row s 3 "${SAVEPROMPT}ABC9Z.LMJ" ; saved ABC9Z.LMJ ; beeps 4
save-extended-key | | key Alt+S ; type a ; key Up ; key F1 ; snap s ; key Enter ; $QUITGAME | row s 3 "${SAVEPROMPT}AH.LMJ" ; saved AH.LMJ ; beeps 3
save-arrow-letters | | key Alt+S ; type b ; key Left ; key Right ; snap s ; key Enter ; $QUITGAME | row s 3 "${SAVEPROMPT}BKM.LMJ" ; saved BKM.LMJ ; beeps 2
save-backspace | | key Alt+S ; type abc ; key Backspace ; snap one ; key Backspace ; key Backspace ; snap none ; key Backspace ; type x ; key Enter ; $QUITGAME | row one 3 "${SAVEPROMPT}AB.LMJ" ; row none 3 "${SAVEPROMPT}.LMJ" ; saved X.LMJ ; beeps 1
save-enter-needs-a-name | | key Alt+S ; key Enter ; snap s ; type x ; key Enter ; state after ; $QUITGAME | save_screen s ; saved X.LMJ ; screen after graphics ; beeps 1
save-esc | | key Alt+S ; type ab ; key Esc ; state after ; $QUITGAME | none_saved ; screen after graphics ; beeps 1
load-no-files | | key Alt+L ; snap s ; key Space ; state after ; $QUITGAME | row s 1 "" ; row s 3 "" ; row s 12 "                     ***There are no files to load!***" ; row s 25 "Press any key to return to current game..." ; screen after graphics ; state_is after 's["currentplayer"]==1 and s["board"][3][6]["piece"]==1' ; beeps 1
load-types-upper-case | mkgame KINGS.LMJ | key Alt+L ; snap empty ; type kings ; snap s ; key Enter ; state after ; $QUITGAME | load_screen empty ; row s 3 "${LOADPROMPT}KINGS.LMJ" ; state_is after 's["board"][3][6]["piece"]==0 and s["board"][4][0]["piece"]==6' ; beeps 0
load-ninth-character | mkgame ABCDEFGH.LMJ | key Alt+L ; type abcdefghi ; snap s ; key Enter ; state after ; $QUITGAME | row s 3 "${LOADPROMPT}ABCDEFGH.LMJ" ; state_is after 's["board"][3][6]["piece"]==0' ; beeps 1
load-enter-needs-a-name | mkgame A.LMJ | key Alt+L ; key Enter ; key Backspace ; key / ; snap s ; key Esc ; $QUITGAME | load_screen s ; beeps 4
# The listing: the one file in column 1 of row 7; directories and other extensions are not
# listed; host names show as DOS names.
list-one | mkgame GAME1.LMJ "\$UNFINISHED" GAME3.LM ; mkdir SUB.LMJ | key Alt+L ; snap l ; key Esc ; key Alt+S ; snap s ; key Esc ; $QUITGAME | load_screen l ; row l 7 "      GAME1.LMJ" ; listing l GAME1.LMJ ; listing s GAME1.LMJ ; row s 12 "" ; present "\$UNFINISHED" ; present SUB.LMJ
list-sorted | mkgame zed.lmj MID.LMJ Alpha.LMJ 9.LMJ ZZZZZZZZ.LMJ | key Alt+S ; snap s ; key Esc ; $QUITGAME | listing s 9.LMJ ALPHA.LMJ MID.LMJ ZED.LMJ ZZZZZZZZ.LMJ ; at s 1 11 "   ZZZZZZZZ.LMJ"
list-95 | mkgame $FILES95 | key Alt+L ; snap l ; key Esc ; $QUITGAME | listing l $FILES90 ; at l 1 7 "       F000.LMJ" ; at l 1 24 "       F017.LMJ" ; at l 16 7 "       F018.LMJ" ; at l 61 24 "       F089.LMJ"
list-90 | mkgame $FILES90 | key Alt+S ; snap s ; key Esc ; $QUITGAME | listing s $FILES90
list-86 | mkgame $FILES86 | key Alt+S ; snap s ; key Esc ; $QUITGAME | listing s $FILES86 ; at s 61 20 "       F085.LMJ"
ROWS

finish

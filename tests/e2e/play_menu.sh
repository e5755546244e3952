#!/usr/bin/env bash
# The play menu during a game: its screen, the bar and its wrap-around, the hot keys and
# the characters that share their codes, the beeper entry, the modem notice; the help
# pages with their prompts, from the real help file and from help files of any content,
# and the notice when the help file has gone; Save, Load, Shell and Quit chosen in the
# menu, and the board as it was after it.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"             # end the game, leave, quit the menu
ORIGRUN=$RUNDIR
export SHELL=/bin/sh PS1='$ '
unset ENV
export TMPDIR=$WORK/tmp  # where the shell's scratch directory goes
mkdir -p "$TMPDIR"

# menubar SNAP LINE: the bar (black on light grey) is on menu entry LINE and no other.
menubar() {
  local line want
  for line in 1 2 3 4 5 6 7 8; do
    [[ $line == "$2" ]] && want=70 || want=07
    attr "$1" 28 $((line + 7)) $want
    attr "$1" 50 $((line + 7)) $want
  done
}
# page SNAP N: SNAP shows help page N of the real help file.
page() { at "$1" 23 1 "LUMENJOUST HELP  -  page $2 of 10"; }
# prompt SNAP TEXT: row 25 holds TEXT in white.
prompt() {
  row "$1" 25 "$2"
  attr "$1" 1 25 0F
}
NEXT="Press any key to see next page or ESC to retrun to menu..."
LAST="Press any key to return to menu..."
# same_picture A B: the two palette snapshots are identical, pixel for pixel.
same_picture() {
  python3 -c 'import sys; from pngread import png_indices as p; sys.exit(p(sys.argv[1]) != p(sys.argv[2]))' \
    "$S/$1.png" "$S/$2.png" 2>/dev/null || fail "$1.png and $2.png differ"
}
same_board() {
  python3 -c 'import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:]); sys.exit(any(a[k]!=b[k] for k in ("board","kills","currentplayer","names")))' \
    "$S/$1.json" "$S/$2.json" 2>/dev/null || fail "$1.json and $2.json hold different games"
}
in_run() { [[ -f "$RUN/$1" ]] || fail "$1 is not in the game's directory"; }
same_file() { cmp -s "$RUN/$1" "$RUN/$2" || fail "$1 and $2 differ"; }
# help_file BYTES-EXPRESSION: LUMHELP.DAT made of these bytes (a Python expression), each
# combined with the help key as the real one is.
help_file() {
  python3 -c "import sys; sys.stdout.buffer.write(bytes(b ^ 0xB7 for b in ($1)))" >LUMHELP.DAT
}
# A saved game with nothing but the two kings, player 2 to move.
kings_game() {
  python3 -c '
import sys
f = bytearray(223)
f[24 * 4:24 * 4 + 3] = bytes([1, 6, 4]); f[24 * 4 + 21:24 * 4 + 24] = bytes([2, 6, 4])
f[192] = 2
open(sys.argv[1], "wb").write(f)' "$1"
}

# menu_case NAME | SETUP | SCRIPT | CHECKS: SETUP runs in a fresh copy of the installation
# set, then a game starts and SCRIPT follows; RUN is the run directory afterwards.
menu_case() {
  local base="$WORK/base-$1"
  cp -r "$ORIGRUN" "$base"
  (cd "$base" && eval "$2") || fail "set-up of $1 failed"
  # A ';' key cannot stand in a script line of a table (" ; " parts the commands).
  RUNDIR=$base run_case "$1" "$START ; ${3//SEMICOLON/;$'\n'}"
  RUN="$WORK/$1/run"
  check_all "$4"
}
OFF="Beeps (OFF).......Alt B"
ON="Beeps (ON)........Alt B"
MODEM="  MODEM SUPPORT IS CURRENTLY UNAVAILABLE...  LOOK FOR IT IN LATER VERSIONS..."
FIVE_DOWN="key Down ; key Down ; key Down ; key Down ; key Down"
X80=$(printf 'x%.0s' {1..80})

table4 menu_case <<ROWS
# name | setup | script | checks
opens | | key F1 ; snap m ; key Esc ; state after ; $QUITGAME | same m play_menu ; screen after graphics ; beeps 0 ; status 0
semicolon-in-the-game | | key SEMICOLON ; snap m ; key Esc ; $QUITGAME | same m play_menu
bar-wraps | | key F1 ; key Up ; snap up ; key Down ; snap down ; key 2 ; key P ; snap p ; key 8 ; key H ; key Down ; snap h ; key Esc ; $QUITGAME | menubar up 8 ; menubar down 1 ; menubar p 3 ; menubar h 2 ; beeps 0
other-keys-beep | | key F1 ; key x ; key Tab ; key Left ; key h ; key F2 ; snap m ; key Esc ; $QUITGAME | same m play_menu ; beeps 5
beeps-entry | | key F1 ; key Alt+B ; snap off ; key x ; key Up ; key 0 ; snap on ; key x ; key Esc ; state s ; $QUITGAME | at off 28 12 "$OFF" ; menubar off 5 ; at on 28 12 "$ON" ; menubar on 5 ; beeps 1 ; state_is s 's["soundon"]'
beeps-off-in-the-game | | key Alt+B ; key F1 ; snap m ; key Up ; key Up ; key Up ; key Up ; key Enter ; snap on ; key Esc ; state s ; $QUITGAME | at m 28 12 "$OFF" ; at on 28 12 "$ON" ; menubar on 5 ; state_is s 's["soundon"]'
modem-by-enter | | key F1 ; $FIVE_DOWN ; key Enter ; snap n ; key Esc ; $QUITGAME | row n 1 "$MODEM" ; attr n 3 1 0F ; attr n 77 1 0F ; menubar n 6 ; beeps 1 ; row n 2 ""
modem-by-alt-t | | key F1 ; key Alt+T x ; snap n ; key Up ; snap up ; key Esc ; $QUITGAME | row n 1 "$MODEM" ; menubar n 6 ; menubar up 5 ; row up 1 "$MODEM" ; beeps 1
modem-silent-without-beeps | | key F1 ; key Alt+B ; key Alt+T ; snap n ; key Esc ; $QUITGAME | row n 1 "$MODEM" ; beeps 0
help-then-bar-on-1 | | key F1 ; key Down ; key Down ; key F1 ; snap h ; key Esc ; snap back ; key Esc ; $QUITGAME | page h 1 ; prompt h "$NEXT" ; same back play_menu
enter-on-help | | key F1 ; key Enter ; snap h ; key Esc ; snap back ; key Esc ; $QUITGAME | page h 1 ; same back play_menu
semicolon-in-the-menu | | key F1 ; key SEMICOLON ; snap h ; key Esc ; key Esc ; $QUITGAME | page h 1
esc-on-a-help-page | | key F1 ; key F1 ; key Space ; snap p2 ; key Esc ; snap back ; key Esc ; $QUITGAME | page p2 2 ; prompt p2 "$NEXT" ; same back play_menu
all-pages | | key F1 ; key F1 ; key Down ; snap p2 ; key Space ; snap p3 ; key Space ; key Space ; key Space ; key Space ; key Space ; key Space ; snap p9 ; key Space ; snap last ; key Down ; snap back ; key Esc ; $QUITGAME | page p2 2 ; page p3 3 ; page p9 9 ; page last 10 ; prompt p9 "$NEXT" ; prompt last "$LAST" ; same back play_menu ; beeps 0
short-help-file | help_file 'b"Short help.\r\nSecond line.\r\n"' | key F1 ; key F1 ; snap h ; key x ; snap back ; key Esc ; $QUITGAME | row h 1 "Short help." ; row h 2 "Second line." ; row h 3 "" ; prompt h "$LAST" ; same back play_menu
empty-help-file | help_file 'b""' | key F1 ; key F1 ; snap h ; key x ; snap back ; key Esc ; $QUITGAME | row h 1 "" ; prompt h "$LAST" ; same back play_menu
binary-help-file | help_file 'bytes(range(256)) * 40' | key F1 ; key F1 ; snap p1 ; key Space ; snap p2 ; key Esc ; snap back ; key Esc ; $QUITGAME | prompt p1 "$NEXT" ; row p1 24 "" ; same back play_menu ; status 0
help-without-line-breaks | help_file 'b"x" * 5000' | key F1 ; key F1 ; snap p1 ; key Space ; key Space ; snap last ; key x ; snap back ; key Esc ; $QUITGAME | row p1 1 "$X80" ; row p1 23 "$X80" ; row p1 24 "" ; row last 16 "$X80" ; row last 17 "$(printf 'x%.0s' {1..40})" ; row last 18 "" ; prompt last "$LAST" ; same back play_menu
control-characters-only | help_file 'b"\a\b\r" * 3000' | key F1 ; key F1 ; snap h ; key x ; snap back ; key Esc ; $QUITGAME | row h 1 "" ; prompt h "$LAST" ; same back play_menu
a-single-huge-line | help_file 'b"y" * 1000000' | key F1 ; key F1 ; key Space ; snap p2 ; key Esc ; snap back ; key Esc ; $QUITGAME | row p2 12 "$(printf 'y%.0s' {1..80})" ; prompt p2 "$NEXT" ; same back play_menu
help-file-gone | | key Alt+C ; type rm LUMHELP.DAT ; key Enter ; type exit ; key Enter ; key F1 ; key F1 ; snap n ; key F1 ; snap back ; key Alt+S ; type after ; key Enter ; $QUITGAME | row n 1 "NOTICE:  Help was NOT available..." ; row n 2 "CAUSES:  LUMHELP.DAT was probably not in current directory..." ; row n 25 "Press any key to continue with game..." ; same back play_menu ; in_run AFTER.LMJ
help-file-read-only | | key Alt+C ; type chmod a-w LUMHELP.DAT ; key Enter ; type exit ; key Enter ; key F1 ; key F1 ; snap h ; key Esc ; snap back ; key Esc ; $QUITGAME | at h 23 1 "LUMENJOUST HELP  -  page 1 of 10" ; same back play_menu
save-in-the-menu | | key Up ; key Up ; key a ; key Down ; key a ; key a ; state before ; key F1 ; key Down ; key Enter ; snap s ; type menu ; key Enter ; state after ; key Alt+S ; type hotkey ; key Enter ; $QUITGAME | row s 1 "Save game?  Press ESC to abort..." ; in_run MENU.LMJ ; screen after graphics ; same_board before after ; same_file MENU.LMJ HOTKEY.LMJ
save-by-its-key | | key F1 ; key Alt+S ; type key ; key Enter ; $QUITGAME | in_run KEY.LMJ
load-in-the-menu | kings_game KINGS.LMJ | key F1 ; key Down ; key Down ; key Enter ; snap l ; type kings ; key Enter ; state after ; $QUITGAME | row l 1 "Load game?  Press ESC to abort..." ; state_is after 's["screen"]=="graphics" and s["currentplayer"]==2 and sum(c["piece"]!=0 for col in s["board"] for c in col)==2'
load-by-ampersand | kings_game KINGS.LMJ | key F1 ; key & ; type kings ; key Enter ; state after ; $QUITGAME | state_is after 's["currentplayer"]==2'
shell-in-the-menu | | key F1 ; key Up ; key Up ; key Enter ; snap sh ; type exit ; key Enter ; state after ; $QUITGAME | row sh 1 "Lumenjoust Dos Shell..." ; screen after graphics
shell-by-full-stop | | key F1 ; key . ; snap sh ; type exit ; key Enter ; $QUITGAME | row sh 1 "Lumenjoust Dos Shell..."
quit-in-the-menu | | key F1 ; key Up ; key Enter ; state over ; key x ; snap menu ; key Alt+Q | state_is over 's["screen"]=="graphics" and s["flags"]["HALTPROGRAM"]' ; at menu 27 6 "Lumenjoust New Game Menu:" ; status 0
quit-by-ctrl-p | | key F1 ; key Ctrl+P ; state over ; key x ; key Alt+Q | state_is over 's["flags"]["HALTPROGRAM"]' ; status 0
ROWS

# The board comes back as it was: a move, a key that moves nothing (no cursor frame then),
# and the picture before and after the menu, the help pages, a save and the shell.
run_case board-as-it-was "$START ; key Up ; key Up ; key a ; key Down ; key a ; key a ; key z ; snap before ; state before ; key F1 ; key Esc ; snap menu ; key F1 ; key F1 ; key Esc ; key Esc ; snap help ; key F1 ; key Alt+C ; type exit ; key Enter ; snap shell ; state after ; $QUITGAME"
for s in menu help shell; do same_picture before $s; done
same_board before after
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the shell's scratch directory was left behind: $(ls "$TMPDIR")"

finish

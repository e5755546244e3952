#!/usr/bin/env bash
# The new-game menu: its screen, the bar, name entry with its messages, and leaving it.
# Every run starts with one key for the intro (which the menu then discards).
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

B8=$(printf '%8s' '')     # message columns start after these blanks
B11=$(printf '%11s' '')
B20=$(printf '%20s' '')

menu_case() {
  run_case "$1" "key Space ; $2"
  check_all "$3"
}

table_cases menu_case <<ROWS
# name | script | checks
opens | snap m ; key Alt+Q | same m newgame_menu ; status 0 ; beeps 0
other-keys-beep | key Esc ; key x ; key Left ; key Tab ; snap m ; key Alt+Q | same m newgame_menu ; beeps 4
empty-name | key Enter ; snap typing ; key Enter ; snap after ; state after ; key Alt+Q | at typing 17 15 "Type in Player #1's name and then press enter..." ; at typing 49 8 "         " ; row after 1 "${B8}A name must have at least one character!  Switching to default..." ; at after 22 8 "Player #1's Name...........Player #1" ; row after 15 "" ; bar after 1 ; name after 0 "Player #1" ; beeps 1
lower-case-first | key Enter ; type bob ; snap typing ; key Enter ; snap after ; state after ; key Alt+Q | at typing 49 8 "bob      " ; at after 22 8 "Player #1's Name...........      Bob" ; row after 1 "" ; row after 3 "" ; name after 0 "Bob" ; beeps 0
later-letters-as-typed | key Enter ; type aNNa x ; key Enter ; state after ; key Alt+Q | name after 0 "ANNa x"
tenth-character | key Enter ; type abcdefghij ; snap typing ; key Enter ; state after ; key Alt+Q | at typing 49 8 "abcdefghi " ; name after 0 "Abcdefghi" ; beeps 1
backspace | key Enter ; key Backspace ; type ab ; key Backspace ; snap typing ; key Enter ; state after ; key Alt+Q | at typing 49 8 "a        " ; name after 0 "A" ; beeps 1
esc-keeps-name | key Enter ; type bob ; key Enter ; key Enter ; type x ; snap editing ; key Esc ; snap after ; state after ; key Alt+Q | at editing 49 8 "Bobx     " ; at after 22 8 "Player #1's Name...........      Bob" ; row after 1 "" ; row after 2 "" ; row after 3 "" ; name after 0 "Bob" ; beeps 0
esc-on-default | key Enter ; key Esc ; snap after ; state after ; key Alt+Q | row after 1 "" ; at after 22 8 "Player #1's Name...........Player #1" ; name after 0 "Player #1" ; beeps 0
player1-as-player2 | key Enter ; type player #2 ; key Enter ; snap after ; state after ; key Alt+Q | row after 3 '${B20}Player #1 can NOT be named "Player #2"' ; at after 22 8 "Player #1's Name...........Player #1" ; name after 0 "Player #1" ; beeps 1
player2-as-player1 | key Down ; key Enter ; type Player #1 ; key Enter ; snap after ; state after ; key Alt+Q | row after 3 '${B20}Player #2 can NOT be named "Player #1"' ; name after 1 "Player #2" ; bar after 2 ; beeps 1
same-names | key Enter ; type Bob ; key Enter ; key Down ; key Enter ; type bob ; key Enter ; snap after ; state after ; key Alt+Q | row after 2 "${B11}Both name can NOT be the same...  Assumming default value..." ; name after 0 "Bob" ; name after 1 "Player #2" ; at after 22 9 "Player #2's Name...........Player #2" ; beeps 1
same-names-other-case | key Enter ; type Bob ; key Enter ; key Down ; key Enter ; type BOB ; key Enter ; snap after ; state after ; key Alt+Q | row after 2 "" ; name after 0 "Bob" ; name after 1 "BOB" ; beeps 0
bar-wraps | key Up ; snap up ; key Down ; snap down ; key Down ; key 2 ; snap two ; key 8 ; snap eight ; key Alt+Q | bar up 4 ; bar down 1 ; bar two 3 ; bar eight 2 ; beeps 0
down-leaves-field | key Enter ; type ann ; key Down ; snap after ; state after ; key Alt+Q | name after 0 "Ann" ; bar after 2 ; at after 22 8 "Player #1's Name...........      Ann" ; row after 15 ""
up-leaves-field | key Down ; key Enter ; type zed ; key Up ; snap after ; state after ; key Alt+Q | name after 1 "Zed" ; bar after 1
f1-only-tells | key F1 ; snap f1 ; key Alt+Q | at f1 29 23 "Read screen for help..." ; attr f1 29 23 0F ; bar f1 1 ; at f1 22 8 "Player #1's Name...........Player #1" ; beeps 1
quit-on-line-4 | key Down ; key Down ; key Down ; key Enter | status 0 ; row exit 1 "I hope you enjoyed Lumenjoust..." ; row exit 2 "                            -Orvel Tamsin"
quit-alt-q | key Alt+Q | status 0 ; row exit 1 "I hope you enjoyed Lumenjoust..." ; row exit 2 "                            -Orvel Tamsin" ; row exit 3 ""
names-reset-for-next-game | key Enter ; type Zoe ; key Enter ; key Down ; key Down ; key Enter ; state game ; key Alt+Q ; key x ; snap menu2 ; state menu2 ; key Alt+Q | state_is game 's["screen"]=="graphics" and s["names"]==["Zoe","Player #2"]' ; same menu2 newgame_menu ; name menu2 0 "Player #1" ; status 0
ROWS

finish

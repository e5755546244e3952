#!/usr/bin/env bash
# The DOS shell: the user's own shell in a terminal on the text screen below the shell's
# notice, with the reminder cursor; echo, ls, colours, a listing that scrolls, EXIT and
# exit, and the game goes on at the same position. $SHELL chooses the shell; without
# COMMAND.COM, or with a shell that cannot be run, the three-row notice shows and the game
# goes on. None of this program's files reach the shell, and nothing of the shell's
# session outlives it: not when it exits, not when the time limit ends the run.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"
export SHELL=/bin/sh PS1='$ ' LC_ALL=C
unset ENV
export TMPDIR=$WORK/tmp  # where the shell's scratch directory goes; empty at the end
mkdir -p "$TMPDIR"

# The shell's notice, then the prompt on row 7.
banner() {
  row "$1" 1 "Lumenjoust Dos Shell..."
  row "$1" 2 '   Type "EXIT" to return to Lumenjoust'
  row "$1" 3 ""
  row "$1" 4 ""
  row "$1" 5 "NOTICE:  The cursor change is there as a reminder that you are in the "
  row "$1" 6 "         Lumenjoust Dos Shell mode..."
}
# has_row SNAP TEXT: some row of SNAP reads TEXT.
has_row() {
  grep -qx "$(printf '%-80s' "$2")" "$S/$1.txt" 2>/dev/null || fail "$1: no row reads '$2'"
}
# row_has SNAP N WORD...: row N holds every WORD.
row_has() {
  local snap=$1 n=$2 line word
  shift 2
  line=$(sed -n "${n}p" "$S/$snap.txt")
  for word in "$@"; do [[ "$line" == *"$word"* ]] || fail "$snap row $n lacks '$word': '$line'"; done
}
# cursor_at SNAP COLUMN ROW: the text cursor is drawn in that cell with the shell's shape,
# a block over the upper half of the cell (the rest of the blank cell dark).
cursor_at() {
  python3 - "$S/$1.png" "$2" "$3" <<'PY' || fail "$1.png: no shell cursor at $2,$3"
import sys
from pngread import png_indices
w, h, rows = png_indices(sys.argv[1])
x0, y0 = (int(sys.argv[2]) - 1) * 9, (int(sys.argv[3]) - 1) * 16
lit = [any(rows[y0 + line][x] for x in range(x0, x0 + 8)) for line in range(16)]
sys.exit(0 if lit == [True] * 8 + [False] * 8 else 1)
PY
}
# left_behind MARK: no process whose command line holds MARK is running.
left_behind() {
  local i
  for i in $(seq 50); do python3 "$HERE/lib/marked.py" "$1" >/dev/null || return 0; sleep 0.1; done
  fail "processes were left behind: $(python3 "$HERE/lib/marked.py" "$1" kill | head -3)"
}

shell_case() {
  run_case "$1" "$START ; $2"
  check_all "$3"
}

# The colours: red, bold green, blue background, reverse video, a yellow of 256 colours.
COLOURS="printf '\\033[31mR\\033[1;32mG\\033[0;44mB\\033[7mV\\033[0;38;5;227mY\\033[m\\n'"

# More control-sequence parameters than the terminal library holds (it used to crash).
SEVENTEEN="printf '\\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17m hello\\n'"

table_cases shell_case <<ROWS
# name | script | checks
echo | key Up ; state before ; key Alt+C ; snap s0 ; type echo hello ; key Enter ; snap s ; type exit ; key Enter ; state after ; $QUITGAME | banner s0 ; row s0 7 '\$' ; banner s ; row s 7 '\$ echo hello' ; row s 8 hello ; row s 9 '\$' ; cursor_at s 3 9 ; screen after graphics ; same_board before after ; status 0
ls | key Alt+C ; type ls ; key Enter ; snap s ; type echo \$TERM ; key Enter ; snap t ; type exit ; key Enter ; $QUITGAME | row s 7 '\$ ls' ; row_has s 8 COMMAND.COM LUMEGA.DAT LUMVGA.DAT ; row_has s 9 LUMCGA.DAT LUMHELP.DAT SBFMDRV.COM ; row s 10 '\$' ; row t 11 xterm
colours | key Alt+C ; type $COLOURS ; key Enter ; snap s ; type EXIT ; key Enter ; state after ; $QUITGAME | at s 1 8 RGBVY ; attr s 1 8 04 ; attr s 2 8 0A ; attr s 3 8 17 ; attr s 4 8 71 ; attr s 5 8 0E ; attr s 6 8 07 ; screen after graphics
listing-scrolls | key Alt+C ; type seq 1 40 ; key Enter ; snap s ; type exit ; key Enter ; $QUITGAME | row s 1 17 ; row s 23 39 ; row s 24 40 ; row s 25 '\$' ; cursor_at s 3 25
pause-in-the-output | key Alt+C ; type echo a; sleep 0.015; echo b ; key Enter ; snap s ; type exit ; key Enter ; $QUITGAME | row s 8 a ; row s 9 b ; row s 10 '\$'
exit-in-capitals | key Alt+C ; type EXIT ; key Enter ; state after ; $QUITGAME | screen after graphics ; status 0
shell-ends-by-itself | key Alt+C ; type exec true ; key Enter ; state after ; $QUITGAME | screen after graphics ; status 0
backspace | key Alt+C ; type echo abd ; key Backspace ; type c ; key Enter ; snap s ; type exit ; key Enter ; $QUITGAME | row s 7 '\$ echo abc' ; row s 8 abc
seventeen-parameters | key Up ; state before ; key Alt+C ; type $SEVENTEEN ; key Enter ; snap s ; type exit ; key Enter ; state after ; $QUITGAME | row s 8 ' hello' ; attr s 2 8 F0 ; screen after graphics ; same_board before after ; status 0
ctrl-c | key Alt+C ; type sleep 100 ; key Enter ; key Ctrl+C ; type echo back ; key Enter ; snap s ; type exit ; key Enter ; state after ; $QUITGAME | has_row s back ; screen after graphics
ROWS

# $SHELL chooses the shell. Line editing is the shell's own (dash has none): bash takes
# the arrows, Del and its history from the terminal's keys.
if [[ -x /bin/bash ]]; then
  SHELL=/bin/bash run_case shell-is-bash "$START ; key Alt+C ; type echo \$0 x42 ; key Left ; key Left ; key Left ; key Del ; key Enter ; key Up ; key Home ; key Right ; key Right ; key Right ; key Right ; type  1 ; key End ; type 9 ; key Enter ; snap s ; type exit ; key Enter ; state after ; $QUITGAME"
  has_row s "/bin/bash 42"
  has_row s "1 /bin/bash 429"
  screen after graphics
fi

# A shell slow to show its first prompt (as an interactive bash reading its start-up files
# can be) gets its first keys only once it has written something: typed earlier, they
# would be lost when its line editing takes over the terminal, and exit would never come.
printf '#!/bin/sh\nsleep 0.3\nexec /bin/sh "$@"\n' >"$WORK/slowsh"
chmod +x "$WORK/slowsh"
SHELL=$WORK/slowsh run_case slow-first-prompt "$START ; key Alt+C ; type exit ; key Enter ; state after ; $QUITGAME"
screen after graphics
status 0

# Without $SHELL the shell is /bin/sh.
unset SHELL
run_case no-shell-variable "$START ; key Alt+C ; type echo \$0 ; key Enter ; snap s ; type exit ; key Enter ; $QUITGAME"
row s 8 /bin/sh
export SHELL=/bin/sh

# None of this program's open files reach the shell: the run inherits a descriptor of
# ours, and the shell may hold nothing but its terminal.
exec 7>"$WORK/ours"
run_case no-files-inherited "$START ; key Alt+C ; type ls -l /proc/\$\$/fd | grep -vc -e pts -e tty -e total ; key Enter ; snap s ; type exit ; key Enter ; $QUITGAME"
row s 8 0
exec 7>&-

# Without COMMAND.COM, or when the shell cannot be run, the notice and the game goes on.
for what in no-command-com no-such-shell; do
  REMOVE=""
  [[ $what == no-command-com ]] && REMOVE=COMMAND.COM
  [[ $what == no-such-shell ]] && SHELL=/nonexistent/shell
  run_case $what "$START ; key Up ; state before ; key Alt+C ; snap n ; key x ; state after ; $QUITGAME"
  row n 1 "NOTICE:  Dos Shell was NOT successfull..."
  row n 2 "CAUSES:  COMMAND.COM was probably not in current directory..."
  row n 3 "         Insufficient memory (Take out some TSR's)"
  row n 25 "Press any key to continue with game..."
  screen after graphics
  same_board before after
  status 0
  SHELL=/bin/sh
done
REMOVE=""

# Nothing of the session outlives the shell: a job that ignores the hang-up when the
# shell exits, and a shell that never goes quiet when the time limit ends the run.
MARK="lumenjoust-test-$$"
run_case job-left-running "$START ; key Alt+C ; type sh -c 'trap \"\" HUP; sleep 300; :' $MARK-job & ; key Enter ; type exit ; key Enter ; state after ; $QUITGAME"
screen after graphics
left_behind "$MARK-job"
run_case never-quiet "$START ; key Alt+C ; type sh -c 'trap \"\" HUP; while :; do echo tick; sleep 0.01; done' $MARK-loop ; key Enter ; type exit" --timeout 4
status 124
left_behind "$MARK-loop"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the shell's scratch directory was left behind: $(ls "$TMPDIR")"

finish

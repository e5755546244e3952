#!/bin/bash
# The DOS shell in the real window: keys typed through the X server reach the shell and
# its output shows; the shell holds none of the window's or the audio device's files;
# while the shell waits, the program sleeps; and closing the window while a command that
# ignores hang-ups runs ends the program and the shell's whole session.
set -u
BIN=$(readlink -f "$1")
RUN=$2
HERE=$(cd "$(dirname "$0")" && pwd)

if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIP: xvfb-run or xdotool is not installed, so the window cannot be tried here"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$RUN" "$work/run"
fail=0
bad() { echo "FAIL: $*"; fail=1; }
MARK="lumenjoust-window-$$"

export SDL_AUDIODRIVER=dummy SHELL=/bin/sh PS1='$ ' TMPDIR=$work/tmp
unset ENV
mkdir -p "$TMPDIR"
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"  # see sdl_window.sh

(cd "$work/run" && xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$0" --snap-dir ../snaps --timeout 60 --scale 1 & pid=$!
    echo $pid >../pid
    win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
    k() { xdotool windowfocus --sync "$win"; xdotool key --delay 50 "$@"; sleep 0.5; }
    t() { xdotool windowfocus --sync "$win"; xdotool type --delay 40 "$1"; sleep 0.3; }
    sleep 1; k space; sleep 1; k Down Down Return; sleep 1
    k alt+c; sleep 1
    t "echo \$((6*7)) in the window"; k Return
    t "echo files; ls -l /proc/\$\$/fd | grep -vc -e pts -e tty -e total"; k Return
    t "sh -c '\''trap \"\" HUP; while sleep 1; do :; done'\'' $1"; k Return
    ticks() { awk "{print \$14 + \$15}" "/proc/$pid/task/$pid/stat"; }
    t0=$(ticks); sleep 2; t1=$(ticks)
    echo $(( (t1 - t0) * 100 / (2 * $(getconf CLK_TCK)) )) >../cpu
    python3 "$2/lib/marked.py" "$1" >../running
    python3 "$2/lib/close_window.py" "$win"
    wait $pid' "$BIN" "$MARK" "$HERE" >"$work/out.txt" 2>"$work/err.txt")
status=$?

[ "$status" -eq 0 ] || bad "closing the window: status $status, not 0 ($(head -2 "$work/err.txt"))"
grep -q "^42 in the window *$" "$work/snaps/exit.txt" 2>/dev/null ||
  bad "the shell's answer is not on the last screen: $(grep -v '^ *$' "$work/snaps/exit.txt" 2>/dev/null | tail -3)"
files=$(grep -A1 "^files *$" "$work/snaps/exit.txt" 2>/dev/null | tail -1 | tr -d ' ')
[ "$files" = 0 ] || bad "the shell holds files of the program: '$files' besides its terminal"
[ -s "$work/running" ] || bad "the command typed in the shell did not run"
cpu=$(cat "$work/cpu" 2>/dev/null || echo 100)
echo "main thread while the shell waits: ${cpu}% of a core"
[ "$cpu" -le 50 ] || bad "the program used ${cpu}% of a core while the shell waited"
marked() { python3 "$HERE/lib/marked.py" "$MARK" "$@" >/dev/null; }
for _ in $(seq 30); do marked || break; sleep 0.1; done
if marked; then
  bad "the shell's command outlived the closed window"
  marked kill
fi
[ -z "$(ls -A "$TMPDIR")" ] || bad "the shell's scratch directory was left behind"

[ $fail -eq 0 ] && echo "PASS: shell in the window"
exit $fail

#!/usr/bin/env bash
# The window program of a ThreadSanitizer build under Xvfb, with the intro's music playing
# through the real audio path (SDL's audio thread, the timer thread of the music driver's
# sequencer), ended three ways: the window closed (WM_DELETE_WINDOW), Alt+Q in the menu,
# and --timeout; and once more closed with no audio device to be had. Each run must end
# with its status and leave no ThreadSanitizer report.
# Usage: tsan_window.sh BUILD   (BUILD configured with -DLUMENJOUST_TSAN=ON)
set -uo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
lib=$(realpath "$here/../e2e/support")
supp="$here/tsan.supp"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fail=0

# run NAME WANTED-STATUS SHELL-CODE: the code runs under Xvfb with $0 the binary, $1 the
# library of the end-to-end tests; it starts the program in the background as $pid.
run() {
  local name=$1 wanted=$2 code=$3
  rm -rf "$work/$name" && cp -r "$build/run" "$work/$name"
  (cd "$work/$name" &&
    TSAN_OPTIONS="log_path=$work/$name.tsan suppressions=$supp ${TSAN_OPTIONS:-}" \
      xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "$code" "$build/lumenjoust" "$lib" \
      >"$work/$name.out" 2>"$work/$name.err")
  local status=$?
  local reports
  reports=$(cat "$work/$name".tsan.* 2>/dev/null | grep -c "WARNING: ThreadSanitizer")
  if [ "$status" -ne "$wanted" ] || [ "$reports" -ne 0 ]; then
    echo "FAIL $name: status $status (wanted $wanted), $reports ThreadSanitizer report(s)"
    cat "$work/$name".tsan.* 2>/dev/null | head -60
    head -5 "$work/$name.err"
    fail=1
  else
    echo "ok   $name: status $status, no ThreadSanitizer report"
  fi
}

# The music plays from the intro's picture on (about 3 s in); Return ends the intro, and
# the menu plays the piece again.
run window-closed 0 '
  "$0" --scale 1 --timeout 60 & pid=$!
  win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  sleep 6; python3 "$1/close_window.py" "$win"
  wait $pid'
run alt-q 0 '
  "$0" --scale 1 --timeout 60 & pid=$!
  win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  sleep 6; xdotool windowfocus --sync "$win"; xdotool key Return
  sleep 2; xdotool windowfocus --sync "$win"; xdotool key alt+q
  wait $pid'
# No audio device to be had: the program plays on without sound.
run no-audio-device 0 '
  SDL_AUDIODRIVER=no-such-driver "$0" --scale 1 --timeout 60 & pid=$!
  win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  sleep 6; python3 "$1/close_window.py" "$win"
  wait $pid'
# From the window's start to a new game: the intro ended, "Lets Play" chosen.
NEW_GAME='win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  sleep 2; xdotool windowfocus --sync "$win"; xdotool key space; sleep 0.5
  xdotool key Down; sleep 0.3; xdotool key Down; sleep 0.3; xdotool key Return'
export NEW_GAME
# The computer on its worker thread: a game it plays against itself at level 1 (its
# answers taken up turn after turn); and thinking (level 5 thinks for 10 s) when the
# program ends: the window closed, Alt+Q (the person gives up in the computer's turn,
# leaves the game-over screen and the menu), --timeout.
run computer-window-closed 0 '
  "$0" --scale 1 --timeout 60 --computer both --level 5 & pid=$!
  eval "$NEW_GAME"
  sleep 4; python3 "$1/close_window.py" "$win"
  wait $pid'
run computer-plays 0 '
  "$0" --scale 1 --timeout 60 --computer both --level 1 & pid=$!
  eval "$NEW_GAME"
  sleep 12; python3 "$1/close_window.py" "$win"
  wait $pid'
run computer-alt-q 0 '
  "$0" --scale 1 --timeout 60 --computer 1 --level 5 & pid=$!
  eval "$NEW_GAME"
  sleep 4; xdotool key alt+q; sleep 1; xdotool key x; sleep 1; xdotool key alt+q
  wait $pid'
run computer-timeout 124 '
  "$0" --scale 1 --timeout 8 --computer both --level 5 & pid=$!
  eval "$NEW_GAME"
  wait $pid'
# The shell's terminal watched by a thread of the window's while the program waits: the
# shell started, a command typed, the shell left, the program ended by Alt+Q.
run shell 0 '
  "$0" --scale 1 --timeout 60 --no-soundcard & pid=$!
  eval "$NEW_GAME"
  sleep 1; xdotool key alt+c; sleep 2; xdotool type --delay 60 "echo hi"; xdotool key Return
  sleep 1; xdotool type --delay 60 exit; xdotool key Return; sleep 2
  xdotool key alt+q; sleep 1; xdotool key x; sleep 1; xdotool key alt+q
  wait $pid'
run timeout 124 '
  "$0" --scale 1 --timeout 8 & pid=$!
  wait $pid'
exit $fail

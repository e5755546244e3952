#!/usr/bin/env bash
# Replays: a game played in the window under a virtual X server, with keys and a quick
# click (press and release in one go) sent through the X server, is recorded with
# --record-input; played back headless, the recording ends in the live game's end state.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
CASE=record-replay
command -v xvfb-run >/dev/null 2>&1 || { skip "xvfb-run is not installed"; finish; }
command -v xdotool >/dev/null 2>&1 || { skip "xdotool is not installed"; finish; }
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

cp -r "$RUNDIR" "$WORK/live"
cp -r "$RUNDIR" "$WORK/replay"
# The intro, "Lets Play", a click on player 1's pawn of column 3 (the board of the VGA
# screen starts at 128, 20 with squares of 48 pixels), a step down, fire, and the end.
(cd "$WORK/live" && xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" --record-input ../live.script --snap-dir ../live-snaps --timeout 60 --scale 1 & pid=$!
  win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  xdotool windowfocus --sync "$win" 2>/dev/null
  k() { sleep "${2:-0.4}"; xdotool key "$1"; }
  sleep 1.5; k space; k Down; k Down; k Return 0.6; sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + 128 + 3 * 48 + 24)) $((Y + 20 + 48 + 24)); sleep 0.3
  xdotool mousedown 1 mouseup 1
  k Down; k Return; k f 0.5; sleep 3
  k alt+q; k x 0.8; k alt+q 0.8
  wait $pid' "$BIN" >"$WORK/live.out" 2>"$WORK/live.err")
STATUS=$?
status 0
grep -q "I hope you enjoyed Lumenjoust" "$WORK/live.out" || fail "the live game did not end with its farewell"
grep -qx "press left" "$WORK/live.script" && grep -qx "release left" "$WORK/live.script" ||
  fail "the click is not in the recording"
grep -qE '^wait [0-9]+$' "$WORK/live.script" || fail "no waits in the recording"
S="$WORK/live-snaps"
state_is exit 's["currentplayer"] == 2'  # the move was made: the game is not where it began

(cd "$WORK/replay" && "$BIN" --headless --timeout 30 --script ../live.script \
  --snap-dir ../replay-snaps >"$WORK/replay.out" 2>"$WORK/replay.err")
STATUS=$?
status 0
cmp -s "$WORK/live-snaps/exit.json" "$WORK/replay-snaps/exit.json" ||
  fail "the replay ended elsewhere: $(diff <(tr , '\n' <"$WORK/live-snaps/exit.json") <(tr , '\n' <"$WORK/replay-snaps/exit.json") | head -6)"
finish

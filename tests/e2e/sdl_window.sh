#!/bin/bash
# The window host for real: under a virtual X server the program opens its SDL window,
# lives in real time, takes scripted keys and writes its snapshots; and while it waits
# for a key it sleeps instead of spinning.
set -u
BIN=$(readlink -f "$1")
RUN=$2

# Exit status 77 tells CTest the test was skipped (SKIP_RETURN_CODE), never passed.
SKIPPED=77
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed, so the window host cannot be tried here"
  exit $SKIPPED
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$RUN" "$work/run"
fail=0
bad() { echo "FAIL: $*"; fail=1; }
is_png() { [ -f "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

# The dummy audio driver plays in real time, so the device callback runs as with a card.
export SDL_AUDIODRIVER=dummy
# In the sanitizer build: the window system's libraries (D-Bus, Mesa) leave memory behind
# at exit that is not ours to free; the headless tests keep the leak check.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")

# 1. A scripted run in the window. `wait` is real time here, not virtual, and the program
# runs during it: the intro music plays on until the key.
cat > "$work/keys.txt" <<'SCRIPT'
wait 2500
snap first
key Space
wait 200
type ab
key Enter
SCRIPT
start=$(date +%s%N)
(cd "$work/run" && "${XVFB[@]}" "$BIN" --script ../keys.txt --snap-dir ../snaps --timeout 60 \
  --scale 1 --record-audio ../audio.wav >../out.txt 2>../err.txt)
status=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
case $status in
  0|3) ;;  # ended by itself, or the script ran out while it waited for more
  *) bad "scripted window run ended with status $status"; sed 's/^/  /' "$work/err.txt" ;;
esac
grep -qi 'headless' "$work/err.txt" && bad "no window could be opened: $(head -1 "$work/err.txt")"
[ "$elapsed_ms" -ge 2700 ] || bad "the script's 2700 ms of waits took ${elapsed_ms} ms: the clock is not real time"
music_ms=$(python3 - "$work/audio.wav" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array('h', w.readframes(w.getnframes()))
first = s[:int(2.5 * 48000)]  # the first wait, before the key
print(sum(1 for v in first if abs(v) > 100) // 48)
PY
)
echo "music heard during the first wait: ${music_ms} ms"
[ "${music_ms:-0}" -ge 500 ] || bad "no music during the window's scripted wait (${music_ms} ms heard)"
is_png "$work/snaps/first.png" || bad "snap first.png was not written"
is_png "$work/snaps/exit.png" || bad "the exit snapshot was not written"

# 1b. During a wait the program goes on by itself: with a piece of 0.9 s in place of the
# music, the intro's piece ends within the wait, the new-game menu comes up and plays the
# piece again, all before the next script command.
mkdir -p "$work/short"
cp -r "$work/run/." "$work/short/"
python3 "$(dirname "$0")/lib/shortpiece.py" "$work/short/LUMMUSIC.DAT"
printf 'wait 5000\nsnap menu\nkey Alt+Q\n' >"$work/short.txt"
(cd "$work/short" && "${XVFB[@]}" "$BIN" --script ../short.txt --snap-dir ../snaps1b --timeout 60 \
  --scale 1 --record-audio ../short.wav >../out1b.txt 2>../err1b.txt)
status=$?
[ "$status" -eq 0 ] || bad "short-piece window run ended with status $status"
grep -q "Lumenjoust New Game Menu:" "$work/snaps1b/menu.txt" 2>/dev/null ||
  bad "the new-game menu did not come up during the wait"
heard_ms=$(python3 - "$work/short.wav" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array('h', w.readframes(w.getnframes()))
print(sum(1 for v in s if abs(v) > 100) // 48)
PY
)
echo "short piece heard for ${heard_ms} ms (twice 900 ms expected)"
[ "${heard_ms:-0}" -ge 1500 ] || bad "the menu did not play the piece again during the wait"

# 1c. The window closes with the program, but its last text screen stays in the terminal:
# started where no data files are, the missing-file notice is on standard output, blanks
# at the ends of its lines and the empty rows below it left out.
mkdir -p "$work/nothing"
(cd "$work/nothing" && "${XVFB[@]}" "$BIN" --timeout 20 --scale 1 >../out1c.txt 2>../err1c.txt)
status=$?
[ "$status" -eq 0 ] || bad "the missing-file run ended with status $status, not the game's 0"
printf '%s\n' "Lumenjoust can not find LUMHELP.DAT in the current directory..." "" "TRY THIS:" \
  "     Try re-installing Lumenjoust and confirming that all appropriate files are" \
  "     in it's directory." >"$work/notice.txt"
cmp -s "$work/out1c.txt" "$work/notice.txt" ||
  bad "the missing-file notice is not what standard output holds: $(head -c 300 "$work/out1c.txt")"

# 2. No script: the program shows its screens and waits for the player. Over two seconds
# of that its main thread must mostly sleep: a wait that spins takes a whole core. (The
# renderer's own threads are left out: under Xvfb they draw in software.)
(cd "$work/run" && "${XVFB[@]}" sh -c 'echo $$ >../pid; exec "$0" --timeout 6 --scale 1 --snap-dir ../snaps2' "$BIN" \
  >../out2.txt 2>../err2.txt) &
runner=$!
pid=""
for _ in $(seq 50); do
  [ -s "$work/pid" ] && pid=$(cat "$work/pid") && break
  sleep 0.1
done
if [ -z "$pid" ]; then
  bad "the program did not start in the window"
else
  ticks() { awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo ""; }
  sleep 2
  t0=$(ticks)
  sleep 2
  t1=$(ticks)
  hz=$(getconf CLK_TCK)
  if [ -z "$t0" ] || [ -z "$t1" ]; then
    bad "the program ended before it could be watched waiting ($(head -1 "$work/err2.txt"))"
  else
    used_pct=$(( (t1 - t0) * 100 / (2 * hz) ))
    echo "main thread while waiting: ${used_pct}% of a core"
    [ "$used_pct" -le 50 ] || bad "the program used ${used_pct}% of a core while it waited"
  fi
fi
wait "$runner"
status=$?
[ "$status" -eq 124 ] || bad "the unscripted run should have been stopped by --timeout (124), got $status"
# The time limit ends the run as any other end does: at the program's next wait, with the
# end-of-run files written.
is_png "$work/snaps2/exit.png" || bad "the timed-out run did not end in order: no exit snapshot"

# 3. Real key presses through the X server. Alt+Enter belongs to the host (full screen):
# had it reached the program it would have ended the intro, Enter would then open the
# first name field, and Alt+Q there would not end the program.
if command -v xdotool >/dev/null 2>&1; then
  rm -rf "$work/snaps3"
  (cd "$work/run" && "${XVFB[@]}" sh -c '
      "$0" --snap-dir ../snaps3 --timeout 20 --scale 1 & pid=$!
      win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
      sleep 1; xdotool windowfocus --sync "$win"; xdotool key alt+Return
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key alt+Return
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key Return
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key alt+q
      wait $pid' "$BIN" >"$work/out3.txt" 2>"$work/err3.txt")
  status=$?
  [ "$status" -eq 0 ] || bad "typed keys: the program ended with status $status, not 0 from Alt+Q"
  grep -q "I hope you enjoyed Lumenjoust..." "$work/snaps3/exit.txt" 2>/dev/null ||
    bad "typed keys: the farewell is not on the last screen"

  # 4. Ctrl+F4 belongs to the host too: it puts the next disk of drive A:'s set in and
  # says so in the title. The driver installer waits at its disk #2 prompt; had the
  # program seen Ctrl+F4 it would have taken it as the key there, and every later key
  # would come one step early (Alt+Q would land in a name field, and the run would not
  # end by itself).
  disks=$(readlink -f "$RUN/../disks")
  rm -rf "$work/inst" && cp -r "$RUN" "$work/inst" && rm "$work/inst/SBFMDRV.COM"
  (cd "$work/inst" && "${XVFB[@]}" sh -c '
      "$0" --timeout 30 --scale 1 --floppy-a "$1/sb360-1,$1/sb360-2:360K" & pid=$!
      win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
      sleep 1  # the question throws keys typed ahead away
      for k in y a Return; do sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key $k; done
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key ctrl+F4
      sleep 0.3; xdotool search --name "disk 2 of 2 in drive A:" >../title.txt
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key Return
      sleep 1.5; xdotool windowfocus --sync "$win"; xdotool key Return
      sleep 0.5; xdotool windowfocus --sync "$win"; xdotool key alt+q
      wait $pid' "$BIN" "$disks" >"$work/out4.txt" 2>"$work/err4.txt")
  status=$?
  [ "$status" -eq 0 ] || bad "disk change: the program ended with status $status, not 0 from Alt+Q"
  [ -s "$work/title.txt" ] || bad "disk change: the window title did not say which disk is in"
  cmp -s "$work/inst/SBFMDRV.COM" "$RUN/SBFMDRV.COM" || bad "disk change: SBFMDRV.COM was not installed"
  [ ! -e "$work/inst/LHARC.EXE" ] || bad "disk change: the copied archiver was left behind"
else
  echo "SKIP: xdotool is not installed, so real key presses were not tried"
  skipped=1
fi

# 4. A resized window shows the picture at 4:3, centred between black bars: what the
# snapshot of the title picture shows on its middle row lands where the fit puts it in a
# screenshot of the window.
if command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1; then
  printf 'wait 5000\nsnap title\nkey Space\nkey Alt+Q\n' >"$work/resize.txt"
  (cd "$work/run" && "${XVFB[@]}" sh -c '
      "$0" --script ../resize.txt --snap-dir ../snaps4 --timeout 20 --scale 1 & pid=$!
      win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
      sleep 1; xdotool windowmove "$win" 0 0; xdotool windowsize "$win" 1000 520
      sleep 2.5; import -window "$win" ../resized.png
      wait $pid' "$BIN" >"$work/out4.txt" 2>"$work/err4.txt")
  PYTHONPATH="$(cd "$(dirname "$0")" && pwd)/lib" python3 - "$work/snaps4/title.png" "$work/resized.png" <<'PY' || bad "resized window: the picture is not fitted at 4:3"
import subprocess, sys
from pngread import read_png
w, h, rows, _ = read_png(sys.argv[1])
size = subprocess.run(['identify', '-format', '%w %h', sys.argv[2]], capture_output=True, text=True).stdout.split()
W, H = int(size[0]), int(size[1])
rgb = subprocess.run(['convert', sys.argv[2], '-depth', '8', 'rgb:-'], capture_output=True).stdout
dw, dh = (H * 4 // 3, H) if W * 3 >= H * 4 else (W, W * 3 // 4)
dx, dy = (W - dw) // 2, (H - dh) // 2
y = h // 2
xs = [x for x in range(w) if rows[y][x] != 0]
want = (dx + xs[0] * dw / w, dx + (xs[-1] + 1) * dw / w)
oy = int(dy + (y + 0.5) * dh / h)
line = rgb[oy * W * 3:(oy + 1) * W * 3]
lit = [x for x in range(W) if max(line[3 * x:3 * x + 3]) > 40]
got = (lit[0], lit[-1] + 1) if lit else (0, 0)
bars = all(rgb[3 * (r * W + x)] == 0 for r in range(0, H, 7) for x in list(range(0, dx - 1)) + list(range(dx + dw + 1, W)))
print(f"window {W}x{H}: picture {dw}x{dh} at {dx},{dy}; its middle row lit from {got[0]} to {got[1]}, the fit says {want[0]:.1f} to {want[1]:.1f}")
sys.exit(0 if bars and abs(got[0] - want[0]) <= 2 and abs(got[1] - want[1]) <= 2 else 1)
PY
else
  echo "SKIP: xdotool or ImageMagick's import is missing, so resizing was not tried"
  skipped=1
fi

[ $fail -eq 0 ] || exit 1
if [ "${skipped:-0}" -eq 1 ]; then exit $SKIPPED; fi
echo "PASS: window host"

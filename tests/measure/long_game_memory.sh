#!/usr/bin/env bash
# Resident memory over a long scripted game: SHOTS laser shots with the beeper on (the
# kings turned first so that every beam leaves the board at once and the game goes on).
# Headless: the peak for a tenth of the shots and for all of them, with the audio recorded.
# In a real window under Xvfb (real time, about half a second a shot): the resident size
# every 20 s. Goal: flat after the first minute.
# Usage: long_game_memory.sh BINARY RUNDIR [SHOTS]
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; shots=${3:-500}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"

script() {  # script N: the game with N shots, then quit
  local home="key Home" i
  for ((i = 1; i < 7; i++)); do home+=$'\n'"key Home"; done
  printf 'key Space\nkey Down\nkey Down\nkey Enter\n'
  printf '%s\n' "$home" "key Right" "key Right" "key Right" "key Right" "key r" "key a" "key a"
  printf '%s\n' "$home" "key Right" "key Right" "key Right" "key Right"
  for ((i = 0; i < 7; i++)); do echo "key Down"; done
  printf 'key r\nkey r\nkey r\nkey a\nkey a\n'
  for ((i = 0; i < $1; i++)); do echo "key f"; done
  printf 'key Alt+Q\nkey x\nkey Alt+Q\n'
}

peak_kb() {  # peak resident size of one headless run, in KiB
  python3 - "$@" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=False, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

script $((shots / 10)) >short.txt
script "$shots" >long.txt
echo "headless, $((shots / 10)) shots: $(peak_kb "$binary" --headless --script short.txt --record-audio a.wav) KiB peak"
echo "headless, $shots shots: $(peak_kb "$binary" --headless --script long.txt --record-audio a.wav) KiB peak"
echo "  (recorded $(python3 -c "import wave; w = wave.open('a.wav'); print(round(w.getnframes() / 48000))") s of audio)"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$binary" <<'INNER'
binary=$1
"$binary" --script long.txt & pid=$!
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || true)
  [ -n "$rss" ] && echo "window, $(( $(date +%s) - start )) s: $rss KiB resident"
  sleep 20
done
wait "$pid"; echo "window run ended with status $?"
INNER

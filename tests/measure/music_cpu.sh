#!/usr/bin/env bash
# Processor use of the program while the intro plays its music (VGA: the title picture is
# shown and the FM music plays until a key), in a real window under Xvfb, with the real
# audio path (SDL_AUDIODRIVER=dummy unless set: paced in real time, the callback renders
# speaker and FM chip as on a sound device). Over SECONDS of music: the share of one core
# for the whole process, for the main thread alone (/proc/PID/task/PID/stat), and for
# every other thread that used any, from the user and system ticks in /proc.
#
# The program also records its sound (--record-audio; the file is written at the end of
# the run, so it costs nothing while measuring), and the recording is checked afterwards:
# the share of 100 ms stretches of the measured window in which music is heard.
# Usage: music_cpu.sh BINARY RUNDIR [SECONDS]
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; seconds=${3:-5}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$binary" "$seconds" "$work" <<'INNER'
binary=$1; seconds=$2; work=$3
start=$(date +%s.%N)
"$binary" --record-audio "$work/music.wav" & pid=$!
sleep 3  # start-up, the credits screens and the picture: the music is playing by now

ticks() {  # user + system ticks of one /proc stat file (the name may hold spaces)
  sed 's/.*) //' "$1" 2>/dev/null | awk '{print $12 + $13}'
}
declare -A before name
for task in /proc/$pid/task/*; do
  tid=${task##*/}
  before[$tid]=$(ticks "$task/stat")
  name[$tid]=$(cat "$task/comm" 2>/dev/null || echo "?")
done
whole_b=$(ticks /proc/$pid/stat)
from=$(date +%s.%N)
sleep "$seconds"
whole_a=$(ticks /proc/$pid/stat)
to=$(date +%s.%N)
declare -A after
for task in /proc/$pid/task/*; do
  tid=${task##*/}
  after[$tid]=$(ticks "$task/stat")
done

hz=$(getconf CLK_TCK)
share() {  # share of one core for a tick difference over the measured time
  awk -v d="$1" -v hz="$hz" -v f="$from" -v t="$to" 'BEGIN { printf "%.1f%%", 100 * d / hz / (t - f) }'
}
span=$(awk -v f="$from" -v t="$to" 'BEGIN { printf "%.2f", t - f }')
echo "intro music, ${span} s, $(getconf CLK_TCK) ticks a second, SDL_AUDIODRIVER=$SDL_AUDIODRIVER:"
echo "  whole process:  $(share $((whole_a - whole_b))) of one core"
echo "  main thread:    $(share $((after[$pid] - before[$pid]))) of one core"
idle=0
for tid in "${!before[@]}"; do
  [[ $tid == "$pid" || -z ${after[$tid]:-} ]] && continue
  used=$((after[$tid] - before[$tid]))
  if ((used == 0)); then idle=$((idle + 1)); continue; fi
  echo "  thread ${name[$tid]} ($tid): $(share "$used") of one core"
done
echo "  and $idle more threads without a tick"

# End the run the ordinary way so that the recording is written: a key ends the intro,
# Alt+Q leaves the menu. The keys are typed into the focused window, as a player's are.
window=$(xdotool search --name Lumenjoust | head -n 1)
xdotool windowfocus --sync "$window"; xdotool key Return
sleep 1
xdotool windowfocus --sync "$window"; xdotool key alt+q
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  echo "  FAIL: the program did not end by Alt+Q; the recording is not there to check"
  exit 1
fi
python3 - "$work/music.wav" "$start" "$from" "$to" <<'PY'
import array, sys, wave
path, start, f, t = sys.argv[1], *map(float, sys.argv[2:])
w = wave.open(path)
s = array.array('h', w.readframes(w.getnframes()))
rate = w.getframerate()
# The machine clock starts with the process, a few milliseconds after `start`.
first, last = int((f - start) * rate), int((t - start) * rate)
step = rate // 10
stretches = range(first, last - step + 1, step)
heard = sum(1 for a in stretches if any(abs(v) > 100 for v in s[a:a + step]))
print(f"  music heard in {heard} of {len(stretches)} stretches of 100 ms of that window"
      " (from the program's own recording)")
PY
INNER

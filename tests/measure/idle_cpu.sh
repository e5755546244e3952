#!/usr/bin/env bash
# Processor use of the program while it waits for a key, in a real window under Xvfb:
# at the intro (a polling wait) and in the new-game menu (a blocking read).
# Without a sound card, so that no music plays. Goal: under 1% of one core.
# Usage: idle_cpu.sh BINARY RUNDIR [SECONDS]
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; seconds=${3:-5}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$binary" "$seconds" <<'INNER'
binary=$1; seconds=$2
"$binary" --no-soundcard & pid=$!  # no music: the wait alone
sleep 2
share() {  # share of one core used by the program over $seconds
  local hz b a; hz=$(getconf CLK_TCK)
  b=$(awk '{print $14 + $15}' /proc/$pid/stat); sleep "$seconds"
  a=$(awk '{print $14 + $15}' /proc/$pid/stat)
  awk -v d=$((a - b)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f%%", 100 * d / hz / s }'
}
echo "intro, polling for a key:   $(share) of one core"
xdotool key --window "$(xdotool search --name Lumenjoust | head -n 1)" Return
sleep 1
echo "menu, reading a key:        $(share) of one core"
kill "$pid"
INNER

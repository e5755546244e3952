#!/usr/bin/env bash
# Processor use of the program while it waits for a key, in a real window under Xvfb:
# once at the intro (a polling wait) and once in the new-game menu (a blocking read).
# Goal: under 1% of one core. Usage: idle_cpu.sh BINARY RUNDIR [SECONDS]
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; seconds=${3:-5}
work=$(mktemp -d); trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"

ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
measure() {  # prints the share of one core over $seconds
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(ticks "$pid"); sleep "$seconds"; after=$(ticks "$pid")
  awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f%%", 100 * d / hz / s }'
}

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" & pid=$!; sleep 2
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  hz=$(getconf CLK_TCK)
  b=$(ticks); sleep "$1"; a=$(ticks)
  echo "intro wait (polling): $(awk -v d=$((a-b)) -v hz=$hz -v s=$1 "BEGIN{printf \"%.2f%%\", 100*d/hz/s}") of one core"
  win=$(xdotool search --name Lumenjoust | head -n1)
  xdotool key --window "$win" Return; sleep 1
  b=$(ticks); sleep "$1"; a=$(ticks)
  echo "menu wait (reading a key): $(awk -v d=$((a-b)) -v hz=$hz -v s=$1 "BEGIN{printf \"%.2f%%\", 100*d/hz/s}") of one core"
  kill $pid' "$binary" "$seconds"

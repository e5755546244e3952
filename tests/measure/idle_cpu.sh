#!/usr/bin/env bash
# Processor use, resident memory and threads of the program on each of its waiting
# screens, in a real window under Xvfb (keys typed through the X server). Each screen is
# reached from a fresh start; then the whole process is watched for SECONDS.
# Goal: at most 0.5 % of one core on every screen, at most 40 MB resident.
# Usage: idle_cpu.sh BINARY RUNDIR [SECONDS [SCREEN...]] (SCREEN: a word of its name)
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; seconds=${3:-10}; shift $(($# < 3 ? $# : 3))
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$binary" "$seconds" "$@" <<'INNER'
binary=$1; seconds=$2; shift 2; only=("$@")
# screen NAME OPTIONS KEYS...: start, press the keys (xdotool names, "sleep:S" to pause),
# settle, then measure.
screen() {
  local name=$1 options=$2; shift 2
  if ((${#only[@]})); then
    local w keep=0
    for w in "${only[@]}"; do [[ $name == *"$w"* ]] && keep=1; done
    ((keep)) || return 0
  fi
  "$binary" $options --scale 1 >/dev/null 2>&1 & local pid=$!
  local win; win=$(xdotool search --sync --name "^Lumenjoust$" | head -n 1)
  sleep 2
  xdotool windowfocus --sync "$win"
  local k
  for k in "$@"; do
    case $k in sleep:*) sleep "${k#sleep:}" ;; *) xdotool key "$k"; sleep 0.4 ;; esac
  done
  sleep 3
  local hz b a; hz=$(getconf CLK_TCK)
  b=$(awk '{print $14 + $15}' /proc/$pid/stat); sleep "$seconds"
  a=$(awk '{print $14 + $15}' /proc/$pid/stat)
  local rss threads; rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
  threads=$(ls /proc/$pid/task | wc -l)
  awk -v d=$((a - b)) -v hz="$hz" -v s="$seconds" -v n="$name" -v r="$rss" -v t="$threads" \
    'BEGIN { c = 100 * d / hz / s; printf "%-46s %5.2f %% of a core (goal 0.5) %6.1f MB (goal 40) %2d threads %s\n", n, c, r / 1024, t, (c <= 0.5 && r <= 40960) ? "ok" : "MISSED" }'
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
START="Down Down Return"  # from the new-game menu to the board
screen "intro picture, no card" "--no-soundcard"
screen "new-game menu after the music, with the card" "" space
screen "name entry (blinking cursor)" "--no-soundcard" space Return
screen "board, no card" "--no-soundcard" space $START
screen "board, with the card" "" space sleep:1 $START
screen "save-name entry (blinking cursor)" "--no-soundcard" space $START alt+s
screen "no files to load (polling, blinking cursor)" "--no-soundcard" space $START alt+l
screen "play menu" "--no-soundcard" space $START F1
screen "help page" "--no-soundcard" space $START F1 F1
screen "shell prompt (blinking cursor)" "--no-soundcard" space $START alt+c sleep:2
screen "board editor" "--no-soundcard" space $START alt+e
screen "board editor, turning a piece" "--no-soundcard" space $START alt+e Up Up Up Left Left Left Left Left Return Right Right Right Right Right Down Down Return
INNER

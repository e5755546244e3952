#!/usr/bin/env bash
# Processor use, resident memory and threads of the program on each of its waiting
# screens, in a real window under Xvfb (keys typed through the X server). Each screen is
# reached from a fresh start; then the whole process is watched for SECONDS.
# Goals: each screen's share of one core and wake-ups a second (the context switches of
# all threads), at most 40 MB resident. Under X11 the server shows the phases of a
# blinking cursor by itself; a program that showed them would wake 8.76 times a second.
# Usage: idle_cpu.sh BINARY RUNDIR [SECONDS [SCREEN...]] (SCREEN: a word of its name)
set -euo pipefail
binary=$(realpath "$1"); rundir=$2; seconds=${3:-10}; shift $(($# < 3 ? $# : 3))
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/
cd "$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$binary" "$seconds" "$@" <<'INNER'
binary=$1; seconds=$2; shift 2; only=("$@")
# watch PID NAME: the process's share of a core, wake-ups, memory and threads over SECONDS,
# against the goals.
watch() {
  local pid=$1 name=$2
  # All threads: time on a processor (scheduler statistics, ns) and context switches,
  # voluntary and not (each one a wake-up).
  local b a wb wa
  b=$(cat /proc/$pid/task/*/schedstat | awk '{n += $1} END {print n}')
  wb=$(cat /proc/$pid/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}')
  sleep "$seconds"
  a=$(cat /proc/$pid/task/*/schedstat | awk '{n += $1} END {print n}')
  wa=$(cat /proc/$pid/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}')
  local rss threads; rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
  threads=$(ls /proc/$pid/task | wc -l)
  awk -v d=$((a - b)) -v w=$((wa - wb)) -v s="$seconds" -v n="$name" -v r="$rss" -v t="$threads" \
    -v gc="$goal_cpu" -v gw="$goal_wakeups" \
    'BEGIN { c = 100 * d / 1e9 / s; k = w / s;
      printf "%-46s %5.2f %% of a core (goal %s) %5.1f wake-ups a second (goal %s) %6.1f MB (goal 40) %2d threads %s\n",
        n, c, gc, k, gw, r / 1024, t, (c <= gc && k <= gw && r <= 40960) ? "ok" : "MISSED" }'
}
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
  watch "$pid" "$name"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
# goal CPU WAKEUPS: the goals of the screens that follow (per cent of a core, a second).
goal() { goal_cpu=$1; goal_wakeups=$2; }
START="Down Down Return"  # from the new-game menu to the board
goal 0.05 1.5
screen "intro picture, no card" "--no-soundcard"
screen "new-game menu after the music, with the card" "" space
screen "board, no card" "--no-soundcard" space $START
screen "play menu" "--no-soundcard" space $START F1
screen "help page" "--no-soundcard" space $START F1 F1
screen "board editor" "--no-soundcard" space $START alt+e
screen "board editor, turning a piece" "--no-soundcard" space $START alt+e Up Up Up Left Left Left Left Left Return Right Right Right Right Right Down Down Return
screen "board, with the card" "" space sleep:1 $START
goal 0.1 6
screen "name entry (blinking cursor)" "--no-soundcard" space Return
screen "save-name entry (blinking cursor)" "--no-soundcard" space $START alt+s
screen "no files to load (polling, blinking cursor)" "--no-soundcard" space $START alt+l
screen "shell prompt (blinking cursor)" "--no-soundcard" space $START alt+c sleep:2
# The installer's prompts: a card, and no SBFMDRV.COM in the game directory.
mv SBFMDRV.COM SBFMDRV.KEEP
screen "installer: the question (blinking cursor)" ""
screen "installer: the drive prompt (blinking cursor)" "" y
mv SBFMDRV.KEEP SBFMDRV.COM
INNER

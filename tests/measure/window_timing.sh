#!/usr/bin/env bash
# Timing in a real window under Xvfb, over LAUNCHES separate starts of each measurement:
# 450 waits of 1 ms with a line drawn at each (goal 450 ms within 1 %), and a shot that
# destroys one piece (goal 1.050 s within 0.5 %). Prints each run and how many launches
# met the goal in all their runs.
# Usage: window_timing.sh BUILD [LAUNCHES]
set -uo pipefail
build=$(realpath "$1"); launches=${2:-10}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for m in measure_delay measure_laser; do
  good=0
  for ((i = 1; i <= launches; i++)); do
    out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/$m" 2>/dev/null)
    status=$?
    echo "$m launch $i: $(grep -c ' ok$' <<<"$out") runs ok, worst: $(grep -o '([-+][0-9.]*%)' <<<"$out" | tr -d '()%+' | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {printf "%.2f%%", m}')"
    ((status == 0)) && good=$((good + 1))
  done
  echo "$m: $good of $launches launches met the goal"
done

#!/bin/bash
# The computer's figures, one run each: draws at 400 plies of the levels against
# themselves and the level below, each level against the one below, level 3 against the
# engine as it was (old3), and `--computer both` through the real program at every level.
# TIMED=1 adds the time-based match of level 5 at 3 s a turn on 4 threads against the old
# level 5 at 10 s on one (hours: 40 games).
#
#   tools/match/figures.sh BUILD [GAMES]
set -euo pipefail
build=$(realpath "${1:-build}")
games=${2:-200}
match="$build/lumenjoust-match"
jobs=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))

run() {
  echo "== lumenjoust-match $*"
  "$match" "$@" --threads "$jobs" | sed -n '2,5p'
}

run 3 3 --games "$games" --seed 7
run 4 3 --games "$games" --seed 1
run 5 4 --games "$games" --seed 1
run 2 1 --games "$games" --seed 1
run 3 2 --games "$games" --seed 1
run 3 old3 --games "$games" --seed 1

# The program itself from the initial position, both sides the computer, headless: the
# game must end (GAME OVER), at every level.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'key Space\nkey Down\nkey Down\nkey Enter\nstate over\nkey x\nkey Alt+Q\n' > "$work/both.script"
for level in 1 2 3 4 5; do
  rm -rf "$work/run" && cp -r "$build/run" "$work/run"
  start=$(date +%s.%N)
  if (cd "$work/run" && "$build/lumenjoust" --headless --script ../both.script --computer both \
        --level "$level" --no-soundcard --timeout "${BOTH_TIMEOUT:-600}" > /dev/null 2>&1); then
    end=$(date +%s.%N)
    printf -- '== --computer both --level %d: GAME OVER in %.1f s\n' "$level" "$(echo "$end - $start" | bc)"
  else
    printf -- '== --computer both --level %d: no GAME OVER within %d s\n' "$level" "${BOTH_TIMEOUT:-600}"
  fi
done

if [ "${TIMED:-0}" = 1 ]; then
  echo "== lumenjoust-match 5 old5 --seconds 3,10 --search-threads 4,1 --games 40 --threads 2"
  "$match" 5 old5 --seconds 3,10 --search-threads 4,1 --games 40 --threads 2 --seed 1 | sed -n '2,5p'
fi

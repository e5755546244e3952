#!/bin/bash
# One round of the tuning: self-play at level 2 with the weights the engine has now, the
# fit to these positions and those of earlier rounds, and the fitted table against the
# engine's at level 3. Put the table in src/engine/weights.h only if the match says so.
#
#   tools/tune/round.sh BUILD DIR SEED [THREADS]
#
# DIR keeps each round's positions (positions-SEED.txt), the fit and the match. GAMES and
# MATCH_GAMES (2000 and 200) set the games of self-play and of the match.
set -euo pipefail
build=$1 dir=$2 seed=$3 threads=${4:-5}
games=${GAMES:-2000} match_games=${MATCH_GAMES:-200}
mkdir -p "$dir"
"$build/lumenjoust-tune" play "$dir/positions-$seed.txt" --games "$games" --level 2 --threads "$threads" --seed "$seed"
cat "$dir"/positions-*.txt > "$dir/all.txt"
"$build/lumenjoust-tune" fit "$dir/all.txt" --rounds 3000 | tee "$dir/fit-$seed.txt"
tail -n 1 "$dir/fit-$seed.txt" > "$dir/weights-$seed.txt"
"$build/lumenjoust-tune" match "$dir/weights-$seed.txt" tuned --games "$match_games" --level 3 --threads "$threads" --seed 3 |
  tee "$dir/match-$seed.txt"

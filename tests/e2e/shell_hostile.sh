#!/usr/bin/env bash
# The DOS shell's terminal survives anything a program in it prints: a shell of ours
# prints each hostile output of the table (lib/hostile_outputs.py: control sequences the
# terminal library cannot take as they are, cut UTF-8, endless strings, random bytes, and
# what the fuzz target found in the library) and exits; every time the game comes back to
# the board with the game as it was, and the program ends normally. One run visits the
# shell once for each case, in a few runs side by side.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"
RUNS=4

python3 "$HERE/lib/hostile_outputs.py" "$WORK/outputs" || fail "the table could not be written"
mapfile -t NAMES < <(ls "$WORK/outputs" | sed 's/\.[0-9]*$//' | sort -u)
((${#NAMES[@]} > 40)) || fail "only ${#NAMES[@]} hostile outputs"

# The shell: the next case of its run's list, part by part, apart enough to be read apart.
cat >"$WORK/hostile-shell" <<'SH'
#!/bin/sh
n=$(($(cat "$HOSTILE_NEXT") + 1))
echo $n >"$HOSTILE_NEXT"
name=$(sed -n "${n}p" "$HOSTILE_LIST")
for part in $(ls "$HOSTILE_OUTPUTS/$name".* | sort -t. -k2 -n); do
  cat "$part"
  sleep 0.01
done
SH
chmod +x "$WORK/hostile-shell"

run_share() {
  local run=$1 script="$START ; key Up ; state before" i=0 name
  : >"$WORK/list-$run"
  for name in "${NAMES[@]}"; do
    if ((i++ % RUNS == run)); then
      echo "$name" >>"$WORK/list-$run"
      script+=" ; key Alt+C ; state after-$name"
    fi
  done
  echo 0 >"$WORK/next-$run"
  HOSTILE_NEXT=$WORK/next-$run HOSTILE_LIST=$WORK/list-$run HOSTILE_OUTPUTS=$WORK/outputs \
    SHELL=$WORK/hostile-shell run_case "share-$run" "$script ; $QUITGAME" --timeout 100
  echo "$STATUS" >"$WORK/status-$run"
}

for ((run = 0; run < RUNS; run++)); do run_share $run & done
wait
for ((run = 0; run < RUNS; run++)); do
  CASE=share-$run
  S=$WORK/$CASE/snaps
  STATUS=$(cat "$WORK/status-$run")
  status 0
  while read -r name; do
    CASE=$name
    if [[ ! -f "$S/after-$name.json" ]]; then
      fail "the program did not come back from the shell (status $STATUS)"
      break
    fi
    screen "after-$name" graphics
    same_board before "after-$name"
  done <"$WORK/list-$run"
done

finish

# Helpers of the end-to-end scripts: run the game headless in a copy of the installation
# set, then look at its snapshots, state files, audio and exit status.
#
# A script sources this with the binary and the installation set as $1 and $2.

BIN=$(realpath "$1")
RUNDIR=$(realpath "$2")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The Python helpers beside this file (pngread.py) for the checks that read snapshots.
export PYTHONPATH="$HERE/lib${PYTHONPATH:+:$PYTHONPATH}"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
SKIPS=0
CASE=""

# run_case NAME SCRIPT [OPTION...]: SCRIPT holds commands separated by " ; ". Files named
# in $REMOVE are taken out of the copy first. Sets S (the snapshot directory) and STATUS;
# the audio of the run goes to audio.wav beside the snapshots.
run_case() {
  CASE=$1
  local script=$2
  shift 2
  local dir="$WORK/$CASE"
  mkdir -p "$dir/snaps"
  cp -r "$RUNDIR" "$dir/run"
  local f
  for f in $REMOVE; do rm -f "$dir/run/$f"; done
  printf '%s\n' "${script// ; /$'\n'}" >"$dir/script"
  S="$dir/snaps"
  (cd "$dir/run" && "$BIN" --headless --timeout 30 --script "$dir/script" --snap-dir "$S" \
    --record-audio "$dir/audio.wav" "$@" >"$dir/stdout" 2>"$dir/stderr")
  STATUS=$?
}

fail() {
  echo "FAIL [$CASE]: $*"
  FAILURES=$((FAILURES + 1))
}

# status N: the run ended with status N.
status() {
  [[ $STATUS == "$1" ]] || fail "exit status $STATUS, expected $1 ($(head -c 300 "$WORK/$CASE/stderr"))"
}

# row SNAP N TEXT: row N of text snapshot SNAP reads TEXT, blank to column 80.
row() {
  local got want
  got=$(sed -n "${2}p" "$S/$1.txt" 2>/dev/null)
  want=$(printf '%-80s' "$3")
  [[ "$got" == "$want" ]] || fail "$1 row $2: got '$got', expected '$want'"
}

# at SNAP COLUMN ROW TEXT: TEXT stands at COLUMN (1-based) of row ROW.
at() {
  local line got
  line=$(sed -n "${3}p" "$S/$1.txt" 2>/dev/null)
  got=${line:$(($2 - 1)):${#4}}
  [[ "$got" == "$4" ]] || fail "$1 at $2,$3: got '$got', expected '$4'"
}

# attr SNAP COLUMN ROW HEX: the attribute byte of one cell.
attr() {
  local line got
  line=$(sed -n "${3}p" "$S/$1.attr" 2>/dev/null)
  got=${line:$((2 * ($2 - 1))):2}
  [[ "${got^^}" == "${4^^}" ]] || fail "$1 attribute at $2,$3: got '$got', expected '$4'"
}

# bar SNAP LINE: the menu bar (black on light grey) is on menu line LINE and no other.
bar() {
  local line want
  for line in 1 2 3 4; do
    [[ $line == "$2" ]] && want=70 || want=07
    attr "$1" 22 $((line + 7)) $want
  done
}

# same SNAP EXPECTED: text and attributes equal tests/e2e/expected/EXPECTED.{txt,attr}.
same() {
  cmp -s "$S/$1.txt" "$HERE/expected/$2.txt" ||
    fail "$1.txt differs from expected/$2.txt:$(diff "$S/$1.txt" "$HERE/expected/$2.txt" | head -6)"
  [[ "$(tr a-f A-F <"$S/$1.attr" 2>/dev/null)" == "$(tr a-f A-F <"$HERE/expected/$2.attr")" ]] ||
    fail "$1.attr differs from expected/$2.attr"
}

# name STATE INDEX TEXT: names[INDEX] of state file STATE is TEXT.
name() {
  local got
  got=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["names"][int(sys.argv[2])])' \
    "$S/$1.json" "$2" 2>&1)
  [[ "$got" == "$3" ]] || fail "$1.json names[$2]: got '$got', expected '$3'"
}

# screen STATE KIND: the state file says the screen is KIND (text or graphics).
screen() {
  local got
  got=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["screen"])' "$S/$1.json" 2>&1)
  [[ "$got" == "$2" ]] || fail "$1.json screen: got '$got', expected '$2'"
}

# beeps N: the recorded audio holds N tones of 100 ms (the error beep), give or take a
# fifth of one.
beeps() {
  local got
  got=$(python3 - "$WORK/$CASE/audio.wav" <<'EOF'
import sys, wave, array
w = wave.open(sys.argv[1])
samples = array.array('h', w.readframes(w.getnframes()))
peak = max((abs(s) for s in samples), default=0)
loud = sum(1 for s in samples if peak and abs(s) > peak // 4)
print(round(loud / (w.getframerate() / 10), 1))
EOF
  )
  python3 -c "import sys; sys.exit(0 if abs(float('$got') - $1) <= 0.2 else 1)" 2>/dev/null ||
    fail "audio holds $got beeps of 100 ms, expected $1"
}

# skip WHY: the current case cannot run here. The script then ends as skipped (status
# 77, which CTest shows as skipped) unless a check failed.
skip() {
  echo "SKIP [$CASE]: $*"
  SKIPS=$((SKIPS + 1))
}

finish() {
  if ((FAILURES)); then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  if ((SKIPS)); then
    echo "the other checks passed; $SKIPS case(s) skipped"
    exit 77
  fi
  echo "all checks passed"
}

# state_is STATE EXPRESSION: a Python expression over the state file (as `s`) holds.
state_is() {
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); sys.exit(0 if eval(sys.argv[2]) else 1)' \
    "$S/$1.json" "$2" 2>/dev/null || fail "$1.json: $2 does not hold"
}

# same_board STATE1 STATE2: both state files hold the same game (board, kills, the player
# to move, the names).
same_board() {
  python3 -c 'import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:]); sys.exit(any(a[k]!=b[k] for k in ("board","kills","currentplayer","names")))' \
    "$S/$1.json" "$S/$2.json" 2>/dev/null || fail "$1.json and $2.json hold different games"
}

trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }

# table_cases FUNCTION: runs FUNCTION NAME SCRIPT CHECKS for every row "NAME | SCRIPT |
# CHECKS" of standard input; CHECKS are commands of this file separated by " ; ".
table_cases() {
  local fn=$1 name script checks
  while IFS='|' read -r name script checks; do
    name=$(trim "$name")
    [[ -z "$name" || "$name" == \#* ]] && continue
    "$fn" "$name" "$(trim "$script")" "$(trim "$checks")"
  done
}

# table4 FUNCTION: as table_cases, for rows "NAME | SET-UP | SCRIPT | CHECKS"; runs
# FUNCTION NAME SET-UP SCRIPT CHECKS for every row.
table4() {
  local fn=$1 name setup script checks
  while IFS='|' read -r name setup script checks; do
    name=$(trim "$name")
    [[ -z "$name" || "$name" == \#* ]] && continue
    "$fn" "$name" "$(trim "$setup")" "$(trim "$script")" "$(trim "$checks")"
  done
}

# check_all CHECKS: runs the checks of one table row.
check_all() {
  local check
  while read -r check; do
    [[ -n "$check" ]] && eval "$check"
  done <<<"${1// ; /$'\n'}"
}

#!/usr/bin/env bash
# The harness's command line: option errors, script errors, exit statuses, timeout.
# Usage: harness_cli.sh BINARY RUNDIR
set -uo pipefail
binary=$(realpath "$1"); rundir=$(realpath "$2")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/; cd "$work"
failures=0; passed=0

# check NAME EXPECTED_STATUS STDERR_PATTERN -- COMMAND...
check() {
  local name=$1 want=$2 pattern=$3; shift 4
  local err status
  err=$("$@" 2>&1 >/dev/null); status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, expected $want ($err)"; failures=$((failures + 1)); return
  fi
  if [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$err"; then
    echo "FAIL $name: stderr '$err' does not match '$pattern'"; failures=$((failures + 1)); return
  fi
  if [ -n "$pattern" ] && [ "$(wc -l <<<"$err")" -ne 1 ]; then
    echo "FAIL $name: more than one line on stderr: $err"; failures=$((failures + 1)); return
  fi
  passed=$((passed + 1))
}

printf 'key Enter\nkey Alt+Q\n' > quit.txt
printf 'key Enter\nwait 10\nbogus 1\n' > bad.txt
printf 'key Enter\n' > short.txt
printf 'key Enter\ndisk A 3\n' > disk3.txt
mkdir -p d1 d2
printf 'key Enter\nkey Alt+Q\nkey a\nsnap never\n' > long.txt

check "unknown option"      2 "unknown option '--frobnicate'"  -- "$binary" --headless --frobnicate
check "missing value"       2 "--script needs a value"         -- "$binary" --headless --script
check "bad adapter"         2 "--adapter: unknown adapter 'tandy'" -- "$binary" --headless --adapter tandy
check "bad floppy size"     2 "--floppy-a: unknown disk size"  -- "$binary" --headless --floppy-a .:2.88M
check "not a disk directory" 2 "--floppy-a: 'nowhere' is not a directory" -- "$binary" --headless --floppy-a d1,nowhere:360K
check "disk beyond the set" 2 "line 2: disk: drive A: has 2 disk" -- "$binary" --headless --floppy-a d1,d2 --script disk3.txt
check "bad timeout"         2 "--timeout"                      -- "$binary" --headless --timeout soon
check "bad script line"     2 "line 3: unknown command 'bogus'" -- "$binary" --headless --script bad.txt
check "missing script"      2 "cannot read the script"         -- "$binary" --headless --script nothere.txt
check "no display"          2 "no display.*--headless"         -- env -u DISPLAY -u WAYLAND_DISPLAY "$binary"
check "quit from the menu"  0 ""                               -- "$binary" --headless --script quit.txt
check "script ran out"      3 ""                               -- "$binary" --headless --script short.txt
check "commands left over"  4 ""                               -- "$binary" --headless --script long.txt
check "help"                0 ""                               -- "$binary" --help

# --timeout holds even while the script is still being read.
start=$(date +%s%N)
"$binary" --headless --script - --timeout 0.5 < <(sleep 10) >/dev/null 2>&1; status=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$status" -ne 124 ] || [ "$elapsed" -gt 5000 ]; then
  echo "FAIL timeout: status $status after $elapsed ms"; failures=$((failures + 1))
else passed=$((passed + 1)); fi

# The leftover commands are listed on standard error.
"$binary" --headless --script long.txt 2>err.txt >/dev/null
if grep -q "2 script command" err.txt && grep -q "line 3: key a" err.txt && grep -q "line 4: snap never" err.txt; then passed=$((passed + 1))
else echo "FAIL leftover list: $(cat err.txt)"; failures=$((failures + 1)); fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The documents of the installation set are DOS text a player can read in any viewer of
# the time: CR LF line ends, at most 79 columns, only printable characters of code page
# 437; and the build refuses a source that cannot become such a document.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

MKDATA=$(dirname "$BIN")/tools/mkdata

# dos_text FILE: CR LF ends every line, no line is wider than 79 columns, and nothing
# but CR LF is a control character.
dos_text() {
  python3 - "$1" <<'PY' || fail "$(basename "$1") is no DOS text"
import sys
data = open(sys.argv[1], 'rb').read()
assert data.endswith(b'\r\n'), 'the last line has no CR LF'
lines = data[:-2].split(b'\r\n')
for n, line in enumerate(lines, 1):
    assert b'\r' not in line and b'\n' not in line, f'line {n}: a lone CR or LF'
    assert len(line) <= 79, f'line {n}: {len(line)} columns'
    assert all(b >= 0x20 and b != 0x7F for b in line), f'line {n}: a control character'
PY
}

CASE=installation-set
for doc in LUMJOUST.DOC LUMJOUST.TXT LUMORDER.TXT; do dos_text "$RUNDIR/$doc"; done
# The manual is the whole manual, the read-me a short one.
(($(wc -l <"$RUNDIR/LUMJOUST.DOC") > 500)) || fail "LUMJOUST.DOC is too short to be the manual"
(($(wc -l <"$RUNDIR/LUMJOUST.TXT") < 80)) || fail "LUMJOUST.TXT is no short read-me"

# mkdata makes a document from UTF-8 (é becomes 82h) and refuses what cannot be one.
make_doc() {
  rm -rf "$WORK/data" "$WORK/out"
  cp -r "$HERE/../../data" "$WORK/data"
  printf '%b' "$1" >"$WORK/data/LUMORDER.TXT"
  "$MKDATA" "$WORK/data" "$WORK/out" >"$WORK/mkdata.err" 2>&1
}
CASE=converted
make_doc 'Caf\xc3\xa9 at column 4\nsecond\r\nthird\n'
[[ $? == 0 ]] || fail "mkdata refused a good document: $(cat "$WORK/mkdata.err")"
[[ "$(od -An -tx1 "$WORK/out/LUMORDER.TXT" | tr -d ' \n')" == \
   "436166822061742063"*"0d0a7365636f6e640d0a74686972640d0a" ]] ||
  fail "not converted to code page 437 with CR LF: $(od -An -c "$WORK/out/LUMORDER.TXT" | head -2)"
dos_text "$WORK/out/LUMORDER.TXT"
for bad in "$(printf '%080d' 0)\n" 'an arrow \xe2\x86\x92 is no text\n' 'a tab\there\n' 'broken \xc3 UTF-8\n'; do
  CASE="refused: ${bad:0:12}"
  if make_doc "$bad"; then fail "mkdata took a bad document"; fi
  grep -q "LUMORDER.TXT" "$WORK/mkdata.err" || fail "mkdata did not name the bad document"
done

finish

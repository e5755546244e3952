#!/usr/bin/env bash
# The installation check: a missing file stops the program at once with a notice naming
# the first missing file in the order of the check.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

missing_case() {
  REMOVE=$2
  run_case "$1" "# no input: the notice ends the run"
  REMOVE=""
  status 0
  row exit 1 "Lumenjoust can not find $3 in the current directory..."
  row exit 2 ""
  row exit 3 "TRY THIS:"
  row exit 4 "     Try re-installing Lumenjoust and confirming that all appropriate files are"
  row exit 5 "     in it's directory."
  row exit 6 ""
}

table_cases missing_case <<'ROWS'
# name | files removed | file named
help     | LUMHELP.DAT               | LUMHELP.DAT
doc      | LUMJOUST.DOC              | LUMJOUST.DOC
txt      | LUMJOUST.TXT              | LUMJOUST.TXT
order    | LUMORDER.TXT              | LUMORDER.TXT
music    | LUMMUSIC.DAT              | LUMMUSIC.DAT
first    | LUMMUSIC.DAT LUMORDER.TXT | LUMORDER.TXT
ROWS

finish

#!/usr/bin/env bash
# The sound-driver installer: without SBFMDRV.COM in the game directory the program offers
# to install it from the sound card's disks (directories standing for floppies in drive
# A: or B:). Every way through the dialogue, whole installations from the sample disks of
# the build, and disks and archives that are wrong or hostile.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

DISKS=$(realpath "$2/../disks")
LZH="python3 $HERE/lib/lzh.py"
# The first input point after the installer: the intro, in graphics, ended by a key.
END="state intro ; key Space ; key Alt+Q"
QUESTION="Would you like Lumenjoust to automatically install it?  (Y/n)"
CANCEL="AT ANY TIME PRESS ESC TO CANCEL INSTALLATION OF SB or SBpro SOUND"
DRIVE_PROMPT="Select drive to put Sound Blaster distribution disks into (A or B)"
DISK1="Insert SB or SBpro Disk #1 in drive A: and press a key."
DISK2="Insert SB or SBpro Disk #2 in drive A: and press a key."

# disk NAME FILE...: a floppy directory in the case's own directory holding FILEs from
# the 720 KB sample disk.
disk() {
  local dir="$WORK/disks/$1" f
  shift
  mkdir -p "$dir"
  for f in "$@"; do cp "$DISKS/sb720/$f" "$dir/"; done
  echo "$dir"
}

# installer_case NAME SCRIPT [OPTION...]: a run without the driver file.
installer_case() {
  REMOVE=SBFMDRV.COM
  run_case "$@"
  REMOVE=""
}

# The game directory afterwards holds exactly the installation set without the driver,
# plus the files named.
game_dir_holds() {
  local want got
  want=$(cd "$RUNDIR" && ls | grep -vx SBFMDRV.COM; printf '%s\n' "$@")
  got=$(ls -A "$WORK/$CASE/run")
  [[ "$(sort <<<"$want" | sed '/^$/d')" == "$(sort <<<"$got")" ]] ||
    fail "game directory holds: $(tr '\n' ' ' <<<"$got")"
}

installed() {
  cmp -s "$WORK/$CASE/run/SBFMDRV.COM" "$RUNDIR/SBFMDRV.COM" ||
    fail "SBFMDRV.COM is not our driver file byte for byte"
  game_dir_holds SBFMDRV.COM
  state_is intro 's["music"] and s["screen"] == "graphics"'
}

not_installed() {
  game_dir_holds "$@"
  state_is intro 'not s["music"] and s["screen"] == "graphics"'
}

# fm_heard: the recording holds at least a second of sound (the intro music; the
# installer's own tones last 100 ms each).
fm_heard() {
  local ms
  ms=$(python3 - "$WORK/$CASE/audio.wav" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
s = array.array('h', w.readframes(w.getnframes()))
print(sum(1 for v in s if abs(v) > 100) // 48)
PY
  )
  ((ms >= 1000)) || fail "only $ms ms of sound: the intro played no music"
}

# No card, or the driver already there: no dialogue at all.
run_case no-card "$END" --no-soundcard
REMOVE=SBFMDRV.COM run_case no-card-no-driver "$END" --no-soundcard
state_is intro 'not s["music"] and s["screen"] == "graphics"'
run_case driver-present "$END" --floppy-a "$DISKS/sb720"
state_is intro 's["music"] and s["screen"] == "graphics"'
game_dir_holds SBFMDRV.COM

# The question, and every way of ending the dialogue at once.
installer_case question "snap q ; key n ; $END"
status 0
row q 1 ""
row q 2 ""
row q 3 "Lumenjoust has NOT found the Sound Blaster/PRO file SBFMDRV.COM..."
row q 4 ""
row q 5 "$QUESTION"
row q 7 'If you select "No" then Sound Blaster Music will NOT be played!'
not_installed

cancel_case() {
  installer_case "$1" "$2 ; $END" "${@:4}"
  status 0
  check_all "$3"
}
table_cases_with_options() {
  local name script checks options
  while IFS='|' read -r name script checks options; do
    name=$(trim "$name")
    [[ -z "$name" || "$name" == \#* ]] && continue
    # shellcheck disable=SC2086
    cancel_case "$name" "$(trim "$script")" "$(trim "$checks")" $(eval echo "$options")
  done
}

# An extended key declines by its first code; its second code then passes the silent
# intro at once, and the program waits in the new-game menu.
installer_case f1-at-question "key F1 ; state intro ; key Alt+Q" --floppy-a "$DISKS/sb720"
status 0
game_dir_holds
state_is intro 'not s["music"] and s["screen"] == "text"'

V1=$(disk v1)  # an empty disk: no archiver
table_cases_with_options <<ROWS
# name | script | checks | options
esc-at-question | key Esc | not_installed ; beeps 0 | --floppy-a $DISKS/sb720
esc-at-drive | key y ; snap drive ; key Esc | row drive 1 "$DRIVE_PROMPT" ; row drive 25 "$CANCEL" ; not_installed ; beeps 0 | --floppy-a $DISKS/sb720
c-at-drive-beeps | key Enter ; key c ; snap c ; key Esc | row c 1 "$DRIVE_PROMPT" ; row c 2 "" ; not_installed ; beeps 1 | --floppy-a $DISKS/sb720
esc-at-disk1 | key y ; key a ; snap d1 ; key Esc | row d1 1 "$DRIVE_PROMPT   A" ; row d1 2 "" ; row d1 3 "$DISK1" ; not_installed ; beeps 0 | --floppy-a $DISKS/sb720
esc-at-disk2 | key y ; key a ; key Enter ; snap d2 ; key Esc | row d2 4 "Copying LHARC.EXE to hard drive...   Please wait..." ; row d2 5 "$DISK2" ; not_installed ; beeps 0 | --floppy-a $DISKS/sb360-1,$DISKS/sb360-2:360K
no-archiver-on-disk1 | key y ; key a ; key Enter ; snap again ; key Esc | row again 3 "$DISK1" ; row again 4 "$DISK1" ; not_installed LHARC.EXE ; beeps 1 | --floppy-a $V1
no-disk-in-drive | key y ; key b ; key Enter ; key Enter ; snap again ; key Esc | row again 1 "$DRIVE_PROMPT   B" ; row again 5 "Insert SB or SBpro Disk #1 in drive B: and press a key." ; not_installed LHARC.EXE ; beeps 2 | --floppy-a $DISKS/sb720
disk-taken-out | disk A 0 ; key y ; key a ; key Enter ; snap again ; key Esc | row again 4 "$DISK1" ; beeps 1 | --floppy-a $DISKS/sb720
no-archive-on-disk2 | key y ; key a ; key Enter ; key Enter ; snap again ; key Esc | row again 5 "$DISK2" ; row again 6 "$DISK2" ; not_installed ; beeps 1 | --floppy-a $DISKS/sb360-1:360K
ROWS

# Prompt after prompt down the screen: from row 24 on, each new prompt takes row 24 again
# and the cancel notice stays on row 25.
installer_case many-tries "key y ; key a$(printf ' ; key Enter%.0s' {1..30}) ; snap tries ; key Esc ; $END" \
  --floppy-a "$V1"
status 0
row tries 22 "$DISK1"
row tries 23 "$DISK1"
row tries 24 "$DISK1"
row tries 25 "$CANCEL"
beeps 30

# A 1.44 MB disk is of no known set: the notice, the copy deleted, the question again
# below the notice; Esc then ends the dialogue at every prompt.
for size in 1.44M 1.2M; do
  installer_case "invalid-$size" "key y ; key a ; key Enter ; snap invalid ; key y ; key Esc ; $END" \
    --floppy-a "$DISKS/sb720:$size"
  status 0
  row invalid 1 "Invalid Drive letter..."
  attr invalid 1 1 8F
  row invalid 2 ""
  row invalid 3 "Lumenjoust has NOT found the Sound Blaster/PRO file SBFMDRV.COM..."
  row invalid 5 "$QUESTION"
  row invalid 7 'If you select "No" then Sound Blaster Music will NOT be played!'
  not_installed
  beeps 1
done
installer_case invalid-then-esc-at-disk1 "key y ; key a ; key Enter ; key y ; key a ; key Esc ; $END" \
  --floppy-a "$DISKS/sb720:1.44M"
not_installed
installer_case invalid-then-n "key y ; key a ; key Enter ; key n ; $END" --floppy-a "$DISKS/sb720:1.44M"
not_installed
installer_case invalid-then-esc-at-disk2 "key y ; key a ; key Enter ; key y ; key b ; key Enter ; key Esc ; $END" \
  --floppy-a "$DISKS/sb720:1.44M" --floppy-b "$DISKS/sb360-1:360K"
not_installed
# The 360 KB disk #2 after a 1.44 MB try: the other disk set is fine on the second round.
installer_case invalid-then-disk-set "key y ; key a ; key Enter ; key y ; key b ; key Enter ; disk B 2 ; key Enter ; $END" \
  --floppy-a "$DISKS/sb720:1.44M" --floppy-b "$DISKS/sb360-1,$DISKS/sb360-2:360K"
installed

# Whole installations: the 720 KB disk, the pair of 360 KB disks changed at the disk #2
# prompt, and a retry once the right disk is in. The driver loads and the intro plays.
installer_case install-720k "key y ; key a ; key Enter ; wait 3000 ; $END" --floppy-a "$DISKS/sb720"
status 0
installed
fm_heard
installer_case install-360k "key Enter ; key a ; key Enter ; snap d2 ; disk A 2 ; key Enter ; wait 3000 ; $END" \
  --floppy-a "$DISKS/sb360-1,$DISKS/sb360-2:360K"
status 0
row d2 5 "$DISK2"
installed
fm_heard
installer_case install-360k-retry-disk2 "key y ; key a ; key Enter ; key Enter ; disk A 2 ; key Enter ; $END" \
  --floppy-a "$DISKS/sb360-1,$DISKS/sb360-2:360K"
installed
installer_case install-after-empty-disk1 "key y ; key a ; key Enter ; disk A 2 ; key Enter ; $END" \
  --floppy-a "$V1,$DISKS/sb720"
installed
installer_case install-from-b "key y ; key b ; key Enter ; $END" --floppy-b "$DISKS/sb720"
installed

# Archives made now: names that leave the directory, damaged, truncated, empty and huge
# archives. The archiver extracts nothing from them (the driver load then fails); a
# plain member after a hostile one is extracted, and nothing lands anywhere else.
mkdir -p "$WORK/bait"
printf 'NOT OUR DRIVER' >"$WORK/bait/fake"
hostile_disk() {
  local dir
  dir=$(disk "$1" LHARC.EXE)
  shift
  "$@" >"$dir/DRIVER.LZH.tmp" && mv "$dir/DRIVER.LZH.tmp" "$dir/DRIVER.LZH"
  echo "$dir"
}
lzh_to_stdout() { $LZH /dev/stdout "$@"; }
byte_flipped() { python3 -c 'import sys; d=bytearray(open(sys.argv[1],"rb").read()); d[-20]^=0x55; sys.stdout.buffer.write(d)' "$1"; }
ABS="$WORK/abs"
mkdir -p "$ABS"
H_UP=$(hostile_disk up lzh_to_stdout "../SBFMDRV.COM=$WORK/bait/fake")
H_BACK=$(hostile_disk back lzh_to_stdout "..\\SBFMDRV.COM=$WORK/bait/fake")
H_ABS=$(hostile_disk abs lzh_to_stdout --level 1 "$ABS/SBFMDRV.COM=$WORK/bait/fake")
H_DRIVE=$(hostile_disk drive lzh_to_stdout "C:\\SBFMDRV.COM=$WORK/bait/fake")
H_TRUNC=$(hostile_disk trunc head -c 60 "$DISKS/sb720/DRIVER.LZH")
H_FLIP=$(hostile_disk flip byte_flipped "$DISKS/sb720/DRIVER.LZH")
H_EMPTY=$(hostile_disk empty true)
H_HUGE=$(hostile_disk huge head -c 6000000 /dev/zero)
H_TEXT=$(hostile_disk text printf 'no archive at all\r\n')
H_THEN=$(hostile_disk then lzh_to_stdout "../SBFMDRV.COM=$WORK/bait/fake" "SBFMDRV.COM=$RUNDIR/SBFMDRV.COM")

nothing_outside() {
  local stray
  stray=$(find "$WORK" -iname sbfmdrv.com -not -path "$WORK/*/run/*" -not -path "$WORK/disks/*" | head -3)
  [[ -z "$stray" ]] || fail "a file was written outside the game directory: $(tr "\n" " " <<<"$stray")"
}
for disk_dir in "$H_UP" "$H_BACK" "$H_ABS" "$H_DRIVE" "$H_TRUNC" "$H_FLIP" "$H_EMPTY" "$H_HUGE" "$H_TEXT"; do
  installer_case "archive-$(basename "$disk_dir")" "key y ; key a ; key Enter ; $END" --floppy-a "$disk_dir"
  status 0
  not_installed
  nothing_outside
done
installer_case archive-hostile-then-plain "key y ; key a ; key Enter ; $END" --floppy-a "$H_THEN"
installed
nothing_outside

finish

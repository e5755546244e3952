#!/usr/bin/env bash
# A read-only installation set: the game directory lies on a read-only disk, or its files
# belong to another user. The game starts, plays, loads the saved game there, and a save
# fails with its notice, over that saved game and under a new name alike, leaving the
# directory as it was. A way that cannot be set up here is reported as skipped; when no
# way can, the script ends with the skip status.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/savegames.bash"
source "$(dirname "$0")/lib/moves.bash"

SKIPPED=0 RAN=0
skip() {
  echo "SKIP [$CASE]: $*"
  SKIPPED=$((SKIPPED + 1))
}

# Load the known game (player 2 to move), move player 2's pawn from (3, 4) to (3, 3), then
# save over the known game and under a new name.
SCRIPT="$START ; key Alt+L ; type known ; key Enter ; state loaded ; $(move 3 4 3 3) ; state moved"
SCRIPT+=" ; key Alt+S ; type known ; key Enter ; snap over ; key Space"
SCRIPT+=" ; key Alt+S ; type fresh ; key Enter ; snap fresh ; key Space ; state after ; $QUITGAME"

# prepare NAME: the installation set with the known game in $WORK/NAME/run, the script
# and a snapshot directory beside it.
prepare() {
  CASE=$1
  local dir="$WORK/$CASE"
  mkdir -p "$dir/snaps"
  cp -r "$RUNDIR" "$dir/run"
  (cd "$dir/run" && mkgame KNOWN.LMJ)
  cp "$dir/run/KNOWN.LMJ" "$dir/known.lmj"
  ls -A "$dir/run" >"$dir/listing.before"
  printf '%s\n' "${SCRIPT// ; /$'\n'}" >"$dir/script"
  S="$dir/snaps" RUN="$dir/run"
}

# The command line of the game for the case, run in its run directory.
GAME='cd "$1/run" && "$2" --headless --timeout 30 --script "$1/script" --snap-dir "$1/snaps" --record-audio "$1/audio.wav" >"$1/stdout" 2>"$1/stderr"; echo $? >"$1/status"'

checks() {
  RAN=$((RAN + 1))
  local dir="$WORK/$CASE"
  STATUS=$(cat "$dir/status" 2>/dev/null)
  status 0
  grep -q "can not find" "$S/exit.txt" && fail "the installation check stopped the game"
  holds loaded KNOWN.LMJ
  cell moved 3 3 2 1 1
  empty moved 3 4
  turn_of moved 1
  save_failed over
  save_failed fresh
  screen after graphics
  turn_of after 1
  cmp -s "$RUN/KNOWN.LMJ" "$dir/known.lmj" || fail "KNOWN.LMJ changed"
  ls -A "$RUN" | cmp -s - "$dir/listing.before" || fail "the directory changed: $(ls -A "$RUN" | diff "$dir/listing.before" - | head -4)"
}

# A read-only disk: the run directory bound read-only onto itself in a mount namespace of
# this run (root's writes stop there too). Without the right to mount, a user namespace
# may give it.
CASE=read-only-disk
prepare $CASE
mounted=no
for how in "-m" "-r -m"; do
  # shellcheck disable=SC2086
  if unshare $how true 2>/dev/null; then
    # shellcheck disable=SC2086
    unshare $how bash -c '
      set -e
      mount --bind "$1/run" "$1/run"
      mount -o remount,bind,ro "$1/run"
      touch "$1/run/probe" 2>/dev/null && exit 3
      set +e
      '"$GAME" _ "$WORK/$CASE" "$BIN" && mounted=yes
    [[ $mounted == yes ]] && break
  fi
done
if [[ $mounted == yes ]]; then checks; else skip "no read-only mount can be made here"; fi

# Files of another user: the set belongs to root with the usual modes, and the game runs
# as the unprivileged user nobody. When this script does not run as root, the set made
# read-only stands for it: the user's own write bits are then respected.
CASE=another-users-files
prepare $CASE
if [[ $(id -u) == 0 ]]; then
  chmod -R go-w "$RUN" && chmod o+rx "$WORK" "$WORK/$CASE" && chmod 777 "$S" "$WORK/$CASE"
  if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    setpriv --reuid=65534 --regid=65534 --clear-groups bash -c "$GAME" _ "$WORK/$CASE" "$BIN"
    checks
  else
    skip "setpriv cannot run the game as nobody here"
  fi
else
  chmod -R a-w "$RUN"
  bash -c "$GAME" _ "$WORK/$CASE" "$BIN"
  chmod -R u+w "$RUN"
  checks
fi

if ((RAN == 0)); then
  echo "SKIP: no read-only installation set could be made here"
  exit 77
fi
finish

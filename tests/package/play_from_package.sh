#!/usr/bin/env bash
# The Debian package unpacked into a temporary root, its program started from there as a
# player would start it (from /, with a home of its own): the player's game directory is
# made from the packaged set, a scripted game is played, and the farewell ends it.
# Usage: play_from_package.sh PACKAGE.deb
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$package" "$work/root"
mkdir -p "$work/home" "$work/snaps"
printf '%s\n' 'key Space' 'key Down' 'key Down' 'key Enter' 'key f' 'wait 2000' 'state shot' \
  'key Alt+Q' 'key x' 'key Alt+Q' > "$work/script"
status=0
(cd / && HOME="$work/home" XDG_DATA_HOME= "$work/root/usr/games/lumenjoust" --headless --timeout 60 \
  --script "$work/script" --snap-dir "$work/snaps") || status=$?
fail() { echo "play_from_package: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "the game ended with status $status"
head -n 1 "$work/snaps/exit.txt" | grep -q '^I hope you enjoyed Lumenjoust\.\.\.' || fail "no farewell"
grep -q '"currentplayer": 2' "$work/snaps/shot.json" || fail "the shot did not pass the turn"
[ -f "$work/home/.local/share/lumenjoust/LUMMUSIC.DAT" ] || fail "no game directory made from the package"
echo "play_from_package: a scripted game played from the unpacked package"

#!/usr/bin/env bash
# make install and the player's own game directory: the installed program, started from
# the root of the file system, makes the player's game directory from its installed set,
# shows the intro and the menu, keeps a saved game for the next start, and never writes
# the installed set. The desktop entry, icon, manual page and documents are installed.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"
source "$(dirname "$0")/lib/savegames.bash"

PREFIX="$WORK/prefix"
cmake --install "$(dirname "$RUNDIR")" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { echo "FAIL: cmake --install: $(tail -3 "$WORK/install.log")"; exit 1; }
sums() { (cd "$PREFIX" && find . -exec stat -c '%n %s %a' {} + && find . -type f -exec sha256sum {} +) | sort; }
sums >"$WORK/before"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data"
mkdir -p "$HOME"

# installed_case NAME SCRIPT [OPTION...]: the installed program runs from / with SCRIPT.
installed_case() {
  CASE=$1
  S="$WORK/$1"
  mkdir -p "$S"
  printf '%s\n' "${2// ; /$'\n'}" >"$S/script"
  shift 2
  (cd / && "$PREFIX/bin/lumenjoust" --headless --timeout 30 --script "$S/script" --snap-dir "$S" \
    "$@" >"$S/stdout" 2>"$S/stderr")
  STATUS=$?
}

CASE=installed-files
for f in bin/lumenjoust share/lumenjoust/LUMJOUST.TXT share/lumenjoust/LUMMUSIC.DAT \
  share/applications/lumenjoust.desktop share/icons/hicolor/64x64/apps/lumenjoust.png \
  share/man/man6/lumenjoust.6 share/doc/lumenjoust/README.md; do
  [[ -f "$PREFIX/$f" ]] || fail "$f is not installed"
done
[[ -z "$(find "$PREFIX/share/lumenjoust" -type f -perm /222)" ]] || fail "the installed set is writable"
grep -q '^Exec=lumenjoust$' "$PREFIX/share/applications/lumenjoust.desktop" || fail "desktop entry"
python3 - "$PREFIX/share/icons/hicolor/64x64/apps/lumenjoust.png" <<'PY' || fail "the icon is not a 64 x 64 picture of several colours"
import sys
from pngread import read_png
w, h, rows, _ = read_png(sys.argv[1])
sys.exit(0 if (w, h) == (64, 64) and len({v for r in rows for v in r}) >= 5 else 1)
PY
# Every option of --help has its entry in the manual page.
for option in $("$BIN" --help | grep -oE '^  --[a-z-]+'); do
  grep -qF -- ".B $(sed 's/-/\\-/g' <<<"$option")" "$PREFIX/share/man/man6/lumenjoust.6" ||
    fail "the manual page has no entry for $option"
done

installed_case first-start "snap intro ; state intro ; key Space ; snap menu ; key Down ; key Down ; key Enter ; key Up ; key Alt+S ; type kept ; key Enter ; state saved ; $QUITGAME"
status 0
screen intro graphics
grep -q "Lumenjoust New Game Menu:" "$S/menu.txt" 2>/dev/null || fail "the menu did not show"
GAMEDIR="$XDG_DATA_HOME/lumenjoust"
[[ -f "$GAMEDIR/KEPT.LMJ" ]] || fail "the saved game is not in the player's game directory"
cmp -s "$GAMEDIR/LUMJOUST.TXT" "$PREFIX/share/lumenjoust/LUMJOUST.TXT" || fail "the set was not copied"
[[ -w "$GAMEDIR/LUMJOUST.TXT" ]] || fail "the player's copy of the set is not the player's to write"
SAVED="$S/saved.json"

installed_case next-start "$START ; key Alt+L ; type kept ; key Enter ; state loaded ; $QUITGAME"
status 0
python3 - "$SAVED" "$S/loaded.json" <<'PY' || fail "the game saved at the first start did not come back"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
sys.exit(0 if all(a[k] == b[k] for k in ('board', 'currentplayer', 'kills', 'names')) else 1)
PY

# Without XDG_DATA_HOME the directory is under ~/.local/share; --game-dir names another.
# A link in a game directory is never followed by the copy: the file stays missing, and
# the game says so.
mkdir -p "$HOME/.local/share/lumenjoust"
ln -s "$WORK/outside-help" "$HOME/.local/share/lumenjoust/LUMHELP.DAT"
(
  unset XDG_DATA_HOME
  installed_case home "# the missing-file notice ends the run"
  status 0
  row exit 1 "Lumenjoust can not find LUMHELP.DAT in the current directory..."
  exit $FAILURES
) || FAILURES=$((FAILURES + 1))
CASE=home
[[ -f "$HOME/.local/share/lumenjoust/LUMORDER.TXT" ]] || fail "no game directory under ~/.local/share"
[[ ! -e "$WORK/outside-help" ]] || fail "the copy followed a link out of the game directory"
installed_case game-dir "key Space ; key Alt+Q" --game-dir "$WORK/mine"
status 0
[[ -f "$WORK/mine/LUMMUSIC.DAT" ]] || fail "--game-dir: the directory was not made from the set"
# Named as the game directory, the installed set is not used as one: the game saved there
# lands in the player's.
installed_case the-set-itself "$START ; key Alt+S ; type inset ; key Enter ; $QUITGAME" \
  --game-dir "$PREFIX/share/lumenjoust"
status 0
[[ -f "$GAMEDIR/INSET.LMJ" ]] || fail "the game saved with --game-dir at the installed set is not in the player's directory"

CASE=installed-set
sums >"$WORK/after"
cmp -s "$WORK/before" "$WORK/after" || fail "the installed set changed: $(diff "$WORK/before" "$WORK/after" | head -5)"
finish

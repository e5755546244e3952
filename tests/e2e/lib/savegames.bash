# Saved games for the end-to-end scripts: a known game made by hand, checks of state files
# against saved games, and the notice of a failed save. Sourced after common.bash.

START="key Space ; key Down ; key Down ; key Enter"  # intro key, then "Lets Play"
QUITGAME="key Alt+Q ; key x ; key Alt+Q"             # end the game, leave game over, leave

# mkgame FILE [SIZE] [OFFSET=VALUE...]: the known game into FILE (in the current
# directory), cut or padded with 0x7F bytes to SIZE, then single bytes changed. The known
# game is the initial position less player 1's pawn of column 0 and player 2's pawn of
# column 7, with player 2's pawn of column 3 two squares ahead; player 2 to move; each
# player has taken one pawn; the players are Ann and Bob.
mkgame() {
  python3 - "$@" <<'PY'
import sys
f = bytearray(223)
def cell(x, y, player, piece, rotation): f[24 * x + 3 * y:24 * x + 3 * y + 3] = bytes([player, piece, rotation])
kinds = [(2, 3), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 4)]
kinds7 = [(2, 2), (3, 1), (4, 2), (5, 0), (6, 4), (4, 4), (3, 1), (2, 1)]
for x in range(8):
    cell(x, 0, 1, *kinds[x]); cell(x, 7, 2, *kinds7[x])
    cell(x, 1, 1, 1, 3); cell(x, 6, 2, 1, 1)
cell(0, 1, 0, 0, 0); cell(7, 6, 0, 0, 0); cell(3, 6, 0, 0, 0); cell(3, 4, 2, 1, 1)
f[192] = 2
f[193] = 1; f[199] = 1
f[205:208] = b'Ann'; f[214:217] = b'Bob'
args = sys.argv[2:]
if args and '=' not in args[0]:
    size = int(args.pop(0)); f = (f + b'\x7f' * size)[:size]
for a in args:
    offset, value = a.split('='); f[int(offset)] = int(value)
open(sys.argv[1], 'wb').write(f)
PY
}

# holds STATE FILE: the game of state file STATE is the game of saved game FILE (of the
# case's run directory): board, player to move, tally and names.
holds() {
  python3 - "$S/$1.json" "$RUN/$2" <<'PY' || fail "$1.json does not hold the game of $2"
import json, sys
s = json.load(open(sys.argv[1])); b = open(sys.argv[2], 'rb').read()
ok = all([s['board'][x][y]['player'], s['board'][x][y]['piece'], s['board'][x][y]['rotation']]
         == list(b[24 * x + 3 * y:24 * x + 3 * y + 3]) for x in range(8) for y in range(8))
ok = ok and s['currentplayer'] == b[192]
ok = ok and s['kills'] == [list(b[193:199]), list(b[199:205])]
name = lambda raw: bytes(c for c in raw if c).decode('latin-1')
ok = ok and s['names'] == [name(b[205:214]), name(b[214:223])]
sys.exit(0 if ok else 1)
PY
}

# save_failed SNAP: the notice of a failed save.
save_failed() {
  row "$1" 1 "NOTICE:  Save FAILED!!!"
  row "$1" 2 "         Disk is probably full..."
  row "$1" 3 ""
  row "$1" 25 "Press any key to return to current game..."
}

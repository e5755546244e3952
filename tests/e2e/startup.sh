#!/usr/bin/env bash
# Start-up: the mouse warning of the four-colour adapters, the CGA intro picture, a lost
# intro picture, and the farewell.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

# The picture in LUMCGA.DAT, pixel by pixel, equals the screen shown.
cga_picture_shown() {
  python3 - "$S/$1.png" "$WORK/$CASE/run/LUMCGA.DAT" <<'PY' || fail "$1.png is not the picture of LUMCGA.DAT"
import sys, zlib, struct
from pngread import png_indices
w, h, rows = png_indices(sys.argv[1])
image = open(sys.argv[2], 'rb').read()
assert (w, h) == (320, 200), (w, h)
for y in range(200):
    base = (0x2000 if y & 1 else 0) + (y // 2) * 80
    for x in range(320):
        want = (image[base + x // 4] >> (6 - 2 * (x % 4))) & 3
        assert rows[y][x] == want, (x, y, rows[y][x], want)
PY
}

run_case cga-warning-and-picture "snap warning ; key Space ; snap picture ; key Space ; key Space ; snap menu ; key Alt+Q" --adapter cga --no-soundcard
status 0
row warning 1 "WARNING:  Some mouse drivers may not fully work with this game...  If you"
row warning 2 "          expierance difficulties contact me for a possible fix file..."
row warning 3 ""
row warning 4 "Press any key to continue with game..."
cga_picture_shown picture
same menu newgame_menu

run_case vga-no-warning "snap intro ; key Space ; snap menu ; key Alt+Q"
status 0
if [[ -f "$S/intro.txt" ]] && grep -q "WARNING" "$S/intro.txt"; then fail "the mouse warning appeared on VGA"; fi
same menu newgame_menu

# Without the VGA picture and without music the intro has nothing to show: the program
# ends at the file check of start-up.
REMOVE=LUMVGA.DAT
run_case lost-vga-picture "key Space" --no-soundcard
REMOVE=""
status 0
row exit 1 "Lumenjoust has failed to find a file it needs...  Please re-install it from"
row exit 2 "the distribution disks, or read the documentation..."
row exit 3 ""
row exit 4 "$(printf '%49s' '')Thank you"
row exit 5 "$(printf '%47s' '')Orvel Tamsin"

run_case herc-refused "# no input" --adapter herc
status 0
row exit 1 "Error... That graphics  adapter is  NOT  suppoted by"
row exit 2 "         this program because of It's lack of color."

finish

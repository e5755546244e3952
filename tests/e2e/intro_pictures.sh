#!/usr/bin/env bash
# The intro pictures: on EGA and VGA the picture program shows LUMEGA.DAT / LUMVGA.DAT
# under its .EXE name and the file is called .DAT again afterwards; on CGA the image is
# read into video memory; a lost VGA picture with music off ends the program.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

# shown SNAP FILE: every pixel of SNAP.png (colour indices and the colours of the palette)
# is the picture in FILE of the run directory, a picture file or a CGA memory image.
shown() {
  python3 - "$S/$1.png" "$WORK/$CASE/run/$2" <<'PY' || fail "$1.png is not the picture of $2"
import sys, zlib, struct
from pngread import read_png as png
w, h, rows, plte = png(sys.argv[1])
f = open(sys.argv[2], 'rb').read()
if f[:6] == b'LUMPIC':
    pw, ph = struct.unpack('<HH', f[6:10])
    pixels, i = [], 58
    while i < len(f): pixels += [f[i + 1]] * f[i]; i += 2
    assert (w, h) == (pw, ph), ((w, h), (pw, ph))
    used = set(pixels)
    for c in used: assert plte[3 * c:3 * c + 3] == f[10 + 3 * c:13 + 3 * c], ('palette', c)
    assert len(used) >= 5, 'a title has more colours than that'
    for y in range(h):
        assert rows[y] == pixels[y * w:(y + 1) * w], ('row', y)
else:
    assert len(f) == 16512 and (w, h) == (320, 200)
    for y in range(200):
        base = (0x2000 if y & 1 else 0) + (y // 2) * 80
        assert rows[y] == [(f[base + x // 4] >> (6 - 2 * (x % 4))) & 3 for x in range(320)], ('row', y)
PY
}

# renamed_back FILE: the run directory holds FILE.DAT again and no FILE.EXE.
renamed_back() {
  [[ -f "$WORK/$CASE/run/$1.DAT" ]] || fail "$1.DAT is gone after the intro"
  [[ ! -e "$WORK/$CASE/run/$1.EXE" ]] || fail "$1.EXE is still there after the intro"
}

run_case vga-picture "snap intro ; state intro ; key Space ; snap menu ; key Alt+Q"
status 0
screen intro graphics
state_is intro 's["gd"] == 9'
shown intro LUMVGA.DAT
renamed_back LUMVGA
same menu newgame_menu

run_case ega-picture "snap intro ; key Space ; snap menu ; key Alt+Q" --adapter ega --no-soundcard
status 0
shown intro LUMEGA.DAT
renamed_back LUMEGA
same menu newgame_menu

run_case ibm8514-picture "snap intro ; key Space ; key Alt+Q" --adapter ibm8514 --no-soundcard
status 0
shown intro LUMVGA.DAT
renamed_back LUMVGA

run_case cga-picture "key Space ; snap intro ; key Space ; key Space ; key Alt+Q" --adapter cga
status 0
shown intro LUMCGA.DAT

# A picture program that is not there, with music off: the start fails, and so does the
# rename before it, so the program stops with the file error.
REMOVE=LUMVGA.DAT
run_case lost-vga-picture-no-music "key Space" --no-soundcard
REMOVE=""
status 0
row exit 1 "Lumenjoust has failed to find a file it needs...  Please re-install it from"
row exit 2 "the distribution disks, or read the documentation..."
row exit 3 ""
row exit 4 "$(printf '%49s' '')Thank you"
row exit 5 "$(printf '%47s' '')Orvel Tamsin"
[[ ! -e "$WORK/$CASE/run/LUMVGA.EXE" ]] || fail "LUMVGA.EXE appeared"

# The same with music: playing collects the file error as its own failure, so the game
# goes on to its menu without picture and without music.
REMOVE=LUMVGA.DAT
run_case lost-vga-picture-music "key Space ; snap menu ; state menu ; key Alt+Q"
REMOVE=""
status 0
same menu newgame_menu
state_is menu 's["music"] == False'

finish

#!/usr/bin/env bash
# Start-up: the mouse warning of the four-colour adapters, the CGA intro picture, a lost
# intro picture, and the farewell.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

# The picture in LUMCGA.DAT, pixel by pixel, equals the screen shown.
cga_picture_shown() {
  python3 - "$S/$1.png" "$WORK/$CASE/run/LUMCGA.DAT" <<'PY' || fail "$1.png is not the picture of LUMCGA.DAT"
import sys, zlib, struct
def png_indices(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    assert ctype == 3, 'not a palette picture'
    raw, stride = zlib.decompress(idat), (w * depth + 7) // 8
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
        bpp = max(1, depth // 8)
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([(line[x * depth // 8] >> (8 - depth - (x * depth) % 8)) & ((1 << depth) - 1)
                     for x in range(w)])
        prev = line
    return w, h, rows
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

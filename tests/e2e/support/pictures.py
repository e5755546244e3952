"""The installation set's intro pictures, decoded as the snapshots show them."""


def cga_screen_rows(data):
    """The rows of colour numbers of a CGA screen image (LUMCGA.DAT): 320 x 200, two bits a
    pixel with the leftmost in the top bits, even rows in the first 8 KB, odd rows from
    2000h on."""
    rows = []
    for y in range(200):
        base = (0x2000 if y & 1 else 0) + (y // 2) * 80
        rows.append([(data[base + x // 4] >> (6 - 2 * (x % 4))) & 3 for x in range(320)])
    return rows

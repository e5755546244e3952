"""The harness's palette PNG snapshots: the colour number of every pixel."""
import struct
import zlib


class Picture:
    def __init__(self, width, height, rows, palette):
        self.width, self.height = width, height
        self.rows = rows        # a list of rows, each a list of colour numbers
        self.palette = palette  # the PLTE bytes: red, green, blue of each colour

    def __getitem__(self, xy):
        x, y = xy
        return self.rows[y][x]

    def colours(self, left, top, right, bottom):
        """The set of colour numbers in the rectangle [left, right) x [top, bottom)."""
        return {self.rows[y][x] for y in range(top, bottom) for x in range(left, right)}

    def rgb(self, colour):
        return tuple(self.palette[3 * colour:3 * colour + 3])

    @staticmethod
    def read(path):
        data = open(path, 'rb').read()
        assert data[:8] == b'\x89PNG\r\n\x1a\n', f'{path}: not a PNG file'
        pos, idat, plte = 8, b'', b''
        while pos < len(data):
            n, kind = struct.unpack('>I4s', data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + n]
            if kind == b'IHDR':
                w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            elif kind == b'PLTE':
                plte = body
            elif kind == b'IDAT':
                idat += body
            pos += 12 + n
        assert ctype == 3, f'{path}: not a palette picture'
        raw, stride, bpp = zlib.decompress(idat), (w * depth + 7) // 8, max(1, depth // 8)
        rows, prev, i = [], bytearray(stride), 0
        for _ in range(h):
            f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
            i += 1 + stride
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], prev[x - bpp] if x >= bpp else 0
                if f == 1:
                    line[x] = (line[x] + a) & 255
                elif f == 2:
                    line[x] = (line[x] + b) & 255
                elif f == 3:
                    line[x] = (line[x] + (a + b) // 2) & 255
                elif f == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            if depth == 8:
                rows.append(list(line))
            else:
                mask = (1 << depth) - 1
                rows.append([(line[x * depth // 8] >> (8 - depth - (x * depth) % 8)) & mask for x in range(w)])
            prev = line
        return Picture(w, h, rows, plte)

"""The display adapters as a new game sets them up: the graphics driver and mode the
program detects, the picture's size, the board's layout (square size without the grid
lines, the grid's top-left corner) and the colours it draws with."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Layout:
    name: str
    gd: int
    gm: int
    width: int
    height: int
    boxsize: int       # a square's inside; squares stand boxsize + 1 apart
    gridstartx: int
    gridstarty: int
    gridline: int
    player1: int
    player1pointer: int
    player2: int
    player2pointer: int
    reflector: int

    def square(self, column, row):
        """The inside of square (column, row) of the board (columns -2 and 9 are the
        editor's boxes): left, top, right, bottom, right and bottom excluded."""
        left = self.gridstartx + column * (self.boxsize + 1) + 1
        top = self.gridstarty + row * (self.boxsize + 1) + 1
        return left, top, left + self.boxsize, top + self.boxsize

    def middle(self, column, row):
        """The pixel in the middle of square (column, row)."""
        b = self.boxsize
        return self.gridstartx + column * (b + 1) + b // 2, self.gridstarty + row * (b + 1) + b // 2

    @property
    def colours(self):
        return {'gridline': self.gridline, 'player1': self.player1, 'player1pointer': self.player1pointer,
                'player2': self.player2, 'player2pointer': self.player2pointer, 'reflector': self.reflector}


_HIGH = dict(width=640, gridline=7, player1=1, player1pointer=9, player2=4, player2pointer=12, reflector=15)
_FOUR = dict(width=320, height=200, boxsize=19, gridstartx=80, gridstarty=8, gridline=1, player1=2,
             player1pointer=2, player2=1, player2pointer=3, reflector=3)

LAYOUTS = {
    'vga': Layout('vga', 9, 2, height=480, boxsize=47, gridstartx=128, gridstarty=20, **_HIGH),
    'ibm8514': Layout('ibm8514', 6, 0, height=480, boxsize=47, gridstartx=128, gridstarty=20, **_HIGH),
    'ega': Layout('ega', 3, 1, height=350, boxsize=34, gridstartx=180, gridstarty=15, **_HIGH),
    'ega64': Layout('ega64', 4, 1, height=350, boxsize=34, gridstartx=180, gridstarty=15, **_HIGH),
    'cga': Layout('cga', 1, 4, **_FOUR),
    'mcga': Layout('mcga', 2, 5, **_FOUR),
    'att400': Layout('att400', 8, 5, **_FOUR),
}
# Adapters without colour, refused at start-up.
REFUSED = ('herc', 'egamono', 'pc3270')

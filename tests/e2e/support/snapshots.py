"""What the harness writes to its snapshot directory: NAME.txt (the text screen, 25 rows
of 80 characters in UTF-8), NAME.attr (the attributes, two hex digits a cell), NAME.png
(the picture, palette colours), NAME.json (the state file); exit.* at the end of a run."""
import json

from . import paths
from .png import Picture

EXPECTED = paths.SOURCE / 'tests' / 'e2e' / 'expected'


class Snapshots:
    def __init__(self, directory):
        self.snaps = directory

    def has(self, name, kind='txt'):
        return (self.snaps / f'{name}.{kind}').exists()

    def text(self, name):
        """The 25 rows of the text screen, each 80 characters."""
        return (self.snaps / f'{name}.txt').read_text(encoding='utf-8').split('\n')[:25]

    def row(self, name, n):
        """Row n (from 1), without the blanks at its end."""
        return self.text(name)[n - 1].rstrip(' ')

    def at(self, name, column, row, length):
        """`length` characters of row `row` from column `column` (both from 1)."""
        return self.text(name)[row - 1][column - 1:column - 1 + length]

    def attributes(self, name):
        """The attribute bytes, a list of 80 a row."""
        rows = (self.snaps / f'{name}.attr').read_text().split('\n')[:25]
        return [[int(r[2 * c:2 * c + 2], 16) for c in range(80)] for r in rows]

    def attr(self, name, column, row):
        return self.attributes(name)[row - 1][column - 1]

    def state(self, name):
        return json.loads((self.snaps / f'{name}.json').read_text())

    def picture(self, name):
        return Picture.read(self.snaps / f'{name}.png')

    def differences_from_expected(self, name, expected):
        """Where text and attributes of `name` differ from expected/EXPECTED.{txt,attr}: a
        list of (row, what it shows, what is expected); empty when they agree."""
        got_text = (self.snaps / f'{name}.txt').read_text(encoding='utf-8').split('\n')
        want_text = (EXPECTED / f'{expected}.txt').read_text(encoding='utf-8').split('\n')
        got_attr = (self.snaps / f'{name}.attr').read_text().upper().split('\n')
        want_attr = (EXPECTED / f'{expected}.attr').read_text().upper().split('\n')
        rows = zip(range(1, 26), got_text, want_text, got_attr, want_attr)
        return [(n, gt, wt) for n, gt, wt, ga, wa in rows if gt != wt or ga != wa]

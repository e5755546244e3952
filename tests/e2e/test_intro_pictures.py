"""The intro pictures: on EGA and VGA the picture program shows LUMEGA.DAT / LUMVGA.DAT under
its .EXE name and the file is called .DAT again afterwards; on CGA the image is read into
video memory; a lost VGA picture ends the program with the file error when music is off,
and leaves the game without picture and music when it is on."""
import struct
from dataclasses import dataclass

import pytest

from support.adapters import LAYOUTS
from support.game import run
from support.pictures import cga_screen_rows


def assert_shows(picture, path):
    """Every pixel of `picture` (colour numbers and the palette's colours) is the picture in
    file `path`: a picture file (LUMPIC, run-length coded) or a CGA memory image."""
    data = path.read_bytes()
    if data[:6] == b'LUMPIC':
        width, height = struct.unpack('<HH', data[6:10])
        palette = data[10:58]
        pixels = []
        for i in range(58, len(data), 2):  # (count, colour) pairs
            pixels += [data[i + 1]] * data[i]
        assert (picture.width, picture.height) == (width, height)
        used = set(pixels)
        assert len(used) >= 5, 'a title has more colours than that'
        for c in used:
            assert picture.rgb(c) == tuple(palette[3 * c:3 * c + 3]), f'palette colour {c}'
        for y in range(height):
            assert picture.rows[y] == pixels[y * width:(y + 1) * width], f'row {y}'
    else:
        assert len(data) == 16512 and (picture.width, picture.height) == (320, 200)
        for y, want in enumerate(cga_screen_rows(data)):
            assert picture.rows[y] == want, f'row {y}'


@dataclass(frozen=True)
class Intro:
    adapter: str
    options: tuple
    before: str      # keys before the picture is up
    after: str       # keys from the picture until the program has quit
    picture: str     # the file it shows
    program: str     # the name it runs under as a program (.EXE), or '' when it is read
    menu: bool       # whether the new-game menu is looked at after the picture


QUIET = ('--no-soundcard',)
INTROS = [
    Intro('vga', (), '', 'key Space ; snap menu ; key Alt+Q', 'LUMVGA.DAT', 'LUMVGA', True),
    Intro('ega', QUIET, '', 'key Space ; snap menu ; key Alt+Q', 'LUMEGA.DAT', 'LUMEGA', True),
    Intro('ibm8514', QUIET, '', 'key Space ; key Alt+Q', 'LUMVGA.DAT', 'LUMVGA', False),
    # The mouse warning waits for a key before the picture.
    Intro('cga', (), 'key Space', 'key Space ; key Space ; key Alt+Q', 'LUMCGA.DAT', '', False),
]


@pytest.mark.parametrize('intro', INTROS, ids=lambda i: i.adapter)
def test_the_intro_picture_of_each_adapter(work, intro):
    r = run(work, [intro.before, 'snap intro ; state intro', intro.after],
            '--adapter', intro.adapter, *intro.options)
    assert r.status == 0
    state = r.state('intro')
    assert state['screen'] == 'graphics'
    assert state['gd'] == LAYOUTS[intro.adapter].gd
    assert_shows(r.picture('intro'), r.game / intro.picture)
    if intro.program:
        name = intro.program
        assert (r.game / f'{name}.DAT').is_file(), f'{name}.DAT is gone after the intro'
        assert not (r.game / f'{name}.EXE').exists(), f'{name}.EXE is still there after the intro'
    if intro.menu:
        assert r.differences_from_expected('menu', 'newgame_menu') == []


def test_a_lost_vga_picture_without_music_ends_with_the_file_error(work):
    # Both the start of the picture program and the rename before it fail.
    r = run(work, 'key Space', '--no-soundcard', remove=['LUMVGA.DAT'])
    assert r.status == 0
    assert [r.row('exit', n) for n in range(1, 6)] == [
        'Lumenjoust has failed to find a file it needs...  Please re-install it from',
        'the distribution disks, or read the documentation...',
        '',
        ' ' * 49 + 'Thank you',
        ' ' * 47 + 'Orvel Tamsin',
    ]
    assert not (r.game / 'LUMVGA.EXE').exists(), 'LUMVGA.EXE appeared'


def test_a_lost_vga_picture_with_music_leaves_the_game_without_music(work):
    # Playing collects the file error as its own failure, so the game goes on to its menu.
    r = run(work, 'key Space ; snap menu ; state menu ; key Alt+Q', remove=['LUMVGA.DAT'])
    assert r.status == 0
    assert r.differences_from_expected('menu', 'newgame_menu') == []
    assert r.state('menu')['music'] is False

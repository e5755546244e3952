"""Start-up: the mouse warning of the four-colour adapters, the CGA intro picture, a lost
intro picture, and the farewell; an adapter without colour refused."""
from support.game import run


def cga_picture(data):
    """The rows of colour numbers of a CGA screen image (two bits a pixel, even rows in the
    first 8 KB, odd rows in the second)."""
    rows = []
    for y in range(200):
        base = (0x2000 if y & 1 else 0) + (y // 2) * 80
        rows.append([(data[base + x // 4] >> (6 - 2 * (x % 4))) & 3 for x in range(320)])
    return rows


def test_cga_warning_and_picture(work):
    script = ['snap warning ; key Space ; snap picture', 'key Space ; key Space ; snap menu ; key Alt+Q']
    r = run(work, script, '--adapter', 'cga', '--no-soundcard')
    assert r.status == 0
    assert [r.row('warning', n) for n in range(1, 5)] == [
        'WARNING:  Some mouse drivers may not fully work with this game...  If you',
        '          expierance difficulties contact me for a possible fix file...',
        '',
        'Press any key to continue with game...',
    ]
    picture = r.picture('picture')
    assert (picture.width, picture.height) == (320, 200)
    assert picture.rows == cga_picture(r.file('LUMCGA.DAT')), 'not the picture of LUMCGA.DAT'
    assert r.differences_from_expected('menu', 'newgame_menu') == []


def test_no_warning_on_vga(work):
    r = run(work, 'snap intro ; key Space ; snap menu ; key Alt+Q')
    assert r.status == 0
    # The first screen is the intro picture: no text screen, so no warning.
    assert r.has('intro', 'png') and not r.has('intro', 'txt')
    assert r.differences_from_expected('menu', 'newgame_menu') == []


def test_lost_vga_picture_ends_at_the_file_check(work):
    # Without the VGA picture and without music the intro has nothing to show.
    r = run(work, 'key Space', '--no-soundcard', remove=('LUMVGA.DAT',))
    assert r.status == 0
    assert [r.row('exit', n) for n in range(1, 6)] == [
        'Lumenjoust has failed to find a file it needs...  Please re-install it from',
        'the distribution disks, or read the documentation...',
        '',
        ' ' * 49 + 'Thank you',
        ' ' * 47 + 'Orvel Tamsin',
    ]


def test_an_adapter_without_colour_is_refused(work):
    r = run(work, '# no input', '--adapter', 'herc')
    assert r.status == 0
    assert r.row('exit', 1) == 'Error... That graphics  adapter is  NOT  suppoted by'
    assert r.row('exit', 2) == "         this program because of It's lack of color."

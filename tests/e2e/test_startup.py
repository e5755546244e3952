"""Start-up: the mouse warning of the four-colour adapters and the CGA intro picture; on VGA
no warning. (A lost intro picture: test_intro_pictures.py; an adapter without colour:
test_adapters.py.)"""
from support.game import run
from support.pictures import cga_screen_rows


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
    assert picture.rows == cga_screen_rows(r.file('LUMCGA.DAT')), 'not the picture of LUMCGA.DAT'
    assert r.differences_from_expected('menu', 'newgame_menu') == []


def test_no_warning_on_vga(work):
    r = run(work, 'snap intro ; key Space ; snap menu ; key Alt+Q')
    assert r.status == 0
    # The first screen is the intro picture: no text screen, so no warning.
    assert r.has('intro', 'png') and not r.has('intro', 'txt')
    assert r.differences_from_expected('menu', 'newgame_menu') == []


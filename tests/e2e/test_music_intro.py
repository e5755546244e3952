"""The music: FM music plays at the intro until a key ends it or the piece runs out. A key
stays in the buffer, so the first new-game menu's music returns at once and the menu is
silent; a piece that ran to its end is started again by the menu. Once a board has been
set up, menus are silent."""
from support.game import run
from support.road import START

MENU_TITLE = 'Lumenjoust New Game Menu:'


def loud(r, from_end_ms, length_ms):
    """How many samples of the stretch of `length_ms` that ends `from_end_ms` before the end
    of the recording are heard (the chip idles a hair off zero, so quieter is silence)."""
    samples = r.audio().samples
    end = len(samples) - from_end_ms * 48
    return sum(1 for v in samples[max(0, end - length_ms * 48):end] if abs(v) > 100)


def test_a_piece_that_runs_out_is_played_again_by_the_menu(work):
    """The intro piece (about 100 s) runs out by itself during the wait; the last seconds of
    the wait are the menu's music. The key that ends the menu's music is thrown away like
    the intro's, so the menu needs a second one."""
    r = run(work, 'wait 110000 ; snap menu ; key Space ; key Alt+Q', timeout=110)
    assert r.status == 0, r.stderr[:300]
    assert r.at('menu', 27, 6, len(MENU_TITLE)) == MENU_TITLE
    assert loud(r, 0, 4000) > 40000, 'the menu does not play the piece again'


def test_a_key_ends_the_intro_and_the_menu_stays_silent(work):
    """A key 3 s into the intro; measured from 2 s after it, when the interrupted notes
    have died away."""
    r = run(work, 'wait 3000 ; key Space ; wait 6000 ; snap menu ; key Alt+Q')
    assert r.status == 0, r.stderr[:300]
    assert r.at('menu', 27, 6, len(MENU_TITLE)) == MENU_TITLE
    assert loud(r, 0, 4000) == 0, 'the menu plays music after a key ended the intro'
    assert loud(r, 6500, 1000) > 10000, 'no music at the intro'


def test_without_a_sound_card_the_intro_is_silent(work):
    """What was heard in the run above is the FM chip."""
    r = run(work, 'wait 3000 ; key Space ; wait 2000 ; key Alt+Q', '--no-soundcard')
    assert r.status == 0, r.stderr[:300]
    assert loud(r, 0, 4900) == 0, 'music without a sound card'


def test_after_a_game_the_menu_is_silent(work):
    """Even when nothing is pressed for long: setting up the board turned the music off."""
    r = run(work, f'{START} ; wait 1500 ; key Alt+Q ; key Space ; wait 5000 ; snap menu2 ; key Alt+Q')
    assert r.status == 0, r.stderr[:300]
    assert r.at('menu2', 27, 6, len(MENU_TITLE)) == MENU_TITLE
    assert loud(r, 0, 4900) == 0, 'the second menu plays music'
    assert r.state('exit')['music'] is False

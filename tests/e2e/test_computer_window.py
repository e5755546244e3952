"""The computer in the window under a virtual X server: during its turn the person's keys go
nowhere (Alt+B, the beeper switch, leaves the sound on) but for the play menu, which opens
at once and holds the computer until it closes; the recording of the game, the computer's
keys included, replays headless to the same end state. While it thinks for longer than
half a second the title says so; a hint (--hints) moves the frame and plays nothing."""
import time

import pytest

from support import game, window
from support.game import copy_installation
from support.snapshots import Snapshots
from support.window import Window

KING_TURNED = ['Home'] * 7 + ['Right'] * 4 + ['r', 'a', 'a']


def test_the_person_waits_out_the_computer_and_the_game_replays(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    live = copy_installation(work / 'live')
    recording = work / 'live.script'
    with Window(work) as x, open(work / 'live.out', 'wb') as out:
        program = x.start('--computer', 2, '--level', 1, '--record-input', recording,
                          '--snap-dir', work / 'live-snaps', '--timeout', 80, '--scale', 1, cwd=live, stdout=out)

        def keys(names, gap=0.15):
            for name in names:
                time.sleep(gap)
                x.key(name)

        time.sleep(1.5)
        keys(['space', 'Down', 'Down'], 0.4)
        keys(['Return'], 0.6)
        time.sleep(1.5)
        keys(KING_TURNED)
        # The computer's turn: the beeper switch and a step of the cursor go nowhere.
        keys(['alt+b', 'Right', 'Right'], 0.05)
        time.sleep(6)
        keys(KING_TURNED)
        # The play menu in the computer's turn, for a while; then its own turn again.
        keys(['F1'], 0.2)
        time.sleep(1.5)
        x.screenshot(work / 'menu.png')
        keys(['Escape'])
        time.sleep(6)
        keys(['alt+q'])
        keys(['x', 'alt+q'], 0.8)
        status = program.wait(30)
    assert status == 0
    live_end = Snapshots(work / 'live-snaps').state('exit')
    lines = recording.read_text().splitlines()
    assert 'name 2 Computer' in lines
    assert 'key Alt+B' not in lines, 'a key of the person reached the game in the computer\'s turn'
    assert 'key F1' in lines
    assert live_end['soundon'] is True
    assert live_end['names'] == ['Player #1', 'Computer']
    # The person pressed 37 keys that reached the game; the computer typed two turns.
    typed = sum(line.startswith('key ') for line in lines)
    assert typed >= 37 + 2 * 2, f'{typed} keys: the computer typed no turns'

    replay = game.run(work, lines, name='replay', record_audio=False)
    assert replay.status == 0, replay.stderr[:300]
    assert replay.state('exit') == live_end, 'the replay ended elsewhere'


PLAIN_TITLE = 'Lumenjoust'
THINKING_TITLE = 'Lumenjoust - the computer is thinking...'


def titles_for(x, seconds):
    """The window's titles, in the order seen, for `seconds`, each with when it came."""
    seen, start = [], time.monotonic()
    while time.monotonic() - start < seconds:
        title = x.xdotool('getwindowname', x.window).strip()
        if not seen or seen[-1][0] != title:
            seen.append((title, time.monotonic() - start))
        time.sleep(0.05)
    return seen


def test_the_title_says_so_while_the_computer_thinks(work):
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed')
    live = copy_installation(work / 'live')
    with Window(work) as x:
        program = x.start('--computer', 2, '--level', 4, '--snap-dir', work / 'snaps', '--timeout', 60,
                          '--scale', 1, cwd=live)
        time.sleep(1.5)
        for name in ['space', 'Down', 'Down', 'Return']:
            x.key(name)
            time.sleep(0.4)
        time.sleep(1.5)
        assert x.xdotool('getwindowname', x.window).strip() == PLAIN_TITLE
        x.key(*KING_TURNED, delay=120)
        # Level 4 thinks 3 s: the sign comes after half a second and goes with the answer.
        seen = titles_for(x, 6)
        x.key('alt+q')
        time.sleep(0.5)
        x.key('x')
        time.sleep(0.5)
        x.key('alt+q')
        status = program.wait(30)
    assert status == 0
    titles = [t for t, _ in seen]
    assert THINKING_TITLE in titles, seen
    came = next(at for t, at in seen if t == THINKING_TITLE)
    went = next(at for t, at in seen if t == PLAIN_TITLE and at > came)
    assert 2.0 <= went - came <= 4.0, f'the sign stood {went - came:.1f} s for 3 s of thinking'


def screen_of(x, path):
    """The window's picture as rows of (r, g, b), from a screenshot in PPM."""
    data = x.screenshot(path).read_bytes()
    parts, at = [], 0
    while len(parts) < 4:  # P6, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[at:end])
        at = end
    width, height, size = int(parts[1]), int(parts[2]), 2 if int(parts[3]) > 255 else 1
    pixels = data[at + 1:][::size]  # of 16-bit samples the high bytes
    return [[tuple(pixels[3 * (y * width + px):3 * (y * width + px) + 3]) for px in range(width)]
            for y in range(height)]


def test_a_hint_in_the_window_moves_the_frame_and_plays_nothing(work):
    if not window.available('import'):
        pytest.skip('Xvfb, xdotool or ImageMagick\'s import is not installed')
    live = copy_installation(work / 'live')
    with Window(work) as x:
        program = x.start('--hints', '--record-input', work / 'live.script', '--snap-dir', work / 'snaps',
                          '--timeout', 60, '--scale', 1, cwd=live)
        time.sleep(1.5)
        for name in ['space', 'Down', 'Down', 'Return']:
            x.key(name)
            time.sleep(0.4)
        time.sleep(1.5)
        board_rows = slice(0, 470)  # above the message strip
        before = screen_of(x, work / 'before.ppm')
        x.key('F2')
        # Level 3 thinks about a second (the title says so meanwhile), then the frame stays
        # a second on each square of the turn.
        titles, during, after, start = set(), None, None, time.monotonic()
        while time.monotonic() - start < 8 and after is None:
            titles.add(x.xdotool('getwindowname', x.window).strip())
            now = screen_of(x, work / 'now.ppm')
            if during is None and now[board_rows] != before[board_rows]:
                during = now
            elif during is not None and now[board_rows] == before[board_rows]:
                after = now
        x.key('Right')
        time.sleep(0.5)
        x.key('alt+q')
        time.sleep(0.5)
        x.key('x')
        time.sleep(0.5)
        x.key('alt+q')
        status = program.wait(30)
    assert status == 0
    assert THINKING_TITLE in titles, titles
    assert during is not None, 'the frame did not move'
    assert after is not None, 'the board is not as it was after the hint'
    assert after[470:] != before[470:], 'the message strip says nothing'
    end = Snapshots(work / 'snaps').state('exit')
    lines = (work / 'live.script').read_text().splitlines()
    assert 'key F2' not in lines
    # Nothing was played: the recording, in which the hint is not, replays headless without
    # --hints to the same end.
    replay = game.run(work, lines, name='replay', record_audio=False)
    assert replay.status == 0, replay.stderr[:300]
    assert end.pop('hint').startswith('HINT: ')
    assert replay.state('exit') == end

"""The text cursor blinks in the window as a player sees it (the window's own pixels, read
back from the X server): on a still screen its phases go on while the program waits, and
once the cursor has moved on nothing blinks where it was."""
import subprocess
import time

import pytest

from support import window
from support.game import copy_installation

WIDTH, HEIGHT = 640, 480


def frame(x):
    """The window's pixels as the X server holds them: WIDTH x HEIGHT RGB triples."""
    data = subprocess.run(['import', '-window', x.window, '-depth', '8', 'rgb:-'], env=x.env,
                          check=True, stdout=subprocess.PIPE).stdout
    assert len(data) == WIDTH * HEIGHT * 3, f'{len(data)} bytes: not a window of {WIDTH} x {HEIGHT}'
    return data


def blinking(x, seconds=1.3):
    """The box around the pixels that changed while the window was watched (None if none),
    and how many different pictures that box held."""
    frames = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        frames.append(frame(x))
        time.sleep(0.03)
    changed = [i for i in range(0, WIDTH * HEIGHT * 3, 3)
               if any(f[i:i + 3] != frames[0][i:i + 3] for f in frames[1:])]
    if not changed:
        return None, 1
    xs = [(i // 3) % WIDTH for i in changed]
    ys = [(i // 3) // WIDTH for i in changed]
    box = (min(xs), min(ys), max(xs) + 1, max(ys) + 1)
    looks = {b''.join(f[3 * (y * WIDTH + box[0]):3 * (y * WIDTH + box[2])] for y in range(box[1], box[3]))
             for f in frames}
    return box, len(looks)


def test_the_cursor_blinks_where_it_is_and_nowhere_else(work, xserver):
    if not window.available('import'):
        pytest.skip('ImageMagick is not installed')
    program = xserver.start('--scale', 1, '--timeout', 30, '--no-soundcard', cwd=copy_installation(work / 'game'))
    try:
        xserver.window = xserver.find('^Lumenjoust$')
        time.sleep(2)
        xserver.key('space')
        time.sleep(0.5)
        xserver.key('Return')  # the first player's name: a text screen with a cursor
        time.sleep(1)
        first, looks = blinking(xserver)
        assert first is not None and looks == 2, 'the cursor does not blink on the still screen'
        xserver.type('x')  # the cursor moves one cell on
        time.sleep(1)
        second, looks = blinking(xserver)
        assert second is not None and looks == 2, 'the cursor does not blink after the key'
        # Only the new place blinks: the old one shows no phase of a blink that has ended.
        assert second[0] >= first[2], f'something blinks where the cursor was: {first} then {second}'
        assert (second[1], second[3]) == (first[1], first[3]), (first, second)
    finally:
        xserver.close()
        program.wait(20)

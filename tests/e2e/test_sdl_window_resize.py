"""A resized window shows the picture at 4:3, centred between black bars: what the snapshot
of the title picture shows on its middle row lands where the fit puts it in a screenshot of
the window."""
import subprocess
import time

import pytest

from support import window
from support.game import copy_installation
from support.snapshots import Snapshots
from support.window import Window


def screenshot_rgb(path):
    """Width, height and the 8-bit red, green, blue bytes of a screenshot."""
    size = subprocess.run(['identify', '-format', '%w %h', str(path)], capture_output=True, text=True,
                          check=True).stdout
    rgb = subprocess.run(['convert', str(path), '-depth', '8', 'rgb:-'], capture_output=True,
                         check=True).stdout
    width, height = map(int, size.split())
    return width, height, rgb


def test_a_resized_window_keeps_four_to_three(work):
    if not window.available('import', 'identify', 'convert'):
        pytest.skip("xdotool or ImageMagick's import, identify or convert is missing")
    game = copy_installation(work / 'run')
    (work / 'resize.txt').write_text('wait 5000\nsnap title\nkey Space\nkey Alt+Q\n')
    with Window(work) as x:
        program = x.start('--script', work / 'resize.txt', '--snap-dir', work / 'snaps', '--timeout', 20,
                          '--scale', 1, cwd=game)
        time.sleep(1)
        x.xdotool('windowmove', x.window, 0, 0)
        x.xdotool('windowsize', x.window, 1000, 520)
        time.sleep(2.5)
        x.screenshot(work / 'resized.png')
        assert program.wait(30) == 0

    title = Snapshots(work / 'snaps').picture('title')
    W, H, rgb = screenshot_rgb(work / 'resized.png')
    shown_width, shown_height = (H * 4 // 3, H) if W * 3 >= H * 4 else (W, W * 3 // 4)
    left, top = (W - shown_width) // 2, (H - shown_height) // 2
    # The middle row of the picture, from its first lit pixel to its last, scaled into the
    # window, against what the screenshot's row there shows lit.
    y = title.height // 2
    lit_in_title = [px for px in range(title.width) if title[px, y] != 0]
    want = (left + lit_in_title[0] * shown_width / title.width,
            left + (lit_in_title[-1] + 1) * shown_width / title.width)
    row = int(top + (y + 0.5) * shown_height / title.height)
    line = rgb[row * W * 3:(row + 1) * W * 3]
    lit = [px for px in range(W) if max(line[3 * px:3 * px + 3]) > 40]
    got = (lit[0], lit[-1] + 1) if lit else (0, 0)
    print(f'window {W}x{H}: picture {shown_width}x{shown_height} at {left},{top}; its middle row lit from '
          f'{got[0]} to {got[1]}, the fit says {want[0]:.1f} to {want[1]:.1f}')
    bars = [px for px in range(0, left - 1)] + [px for px in range(left + shown_width + 1, W)]
    assert all(rgb[3 * (r * W + px)] == 0 for r in range(0, H, 7) for px in bars), \
        'the bars are not black'
    assert abs(got[0] - want[0]) <= 2 and abs(got[1] - want[1]) <= 2, \
        'the picture is not fitted at 4:3'

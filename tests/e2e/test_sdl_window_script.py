"""The window host for real, with a script: under a virtual X server the program opens its
SDL window, lives in real time (a script's `wait` is real time there, and the program runs
during it), takes the scripted keys and writes its snapshots. The other window checks are
in test_sdl_window_idle.py, test_sdl_window_keys.py and test_sdl_window_resize.py."""


from support.files import short_piece
from support.game import copy_installation
from support.snapshots import Snapshots
from support.wav import Wav
from support.window_helpers import is_png, run_in_window


def heard_ms(samples):
    """How long the samples are louder than the FM chip's idle hum, in milliseconds."""
    return sum(1 for v in samples if abs(v) > 100) * 1000 // 48000


def test_a_scripted_run_lives_in_real_time(work, xserver):
    """The intro music plays on through the first wait, until the key."""
    game = copy_installation(work / 'run')
    (work / 'keys.txt').write_text('wait 2500\nsnap first\nkey Space\nwait 200\ntype ab\nkey Enter\n')
    done, seconds = run_in_window(xserver, game, '--script', work / 'keys.txt', '--snap-dir', work / 'snaps',
                                  '--timeout', 60, '--scale', 1, '--record-audio', work / 'audio.wav')
    stderr = done.stderr.decode(errors='replace')
    # Ended by itself, or the script ran out while it waited for more.
    assert done.returncode in (0, 3), stderr
    assert 'headless' not in stderr.lower(), f'no window could be opened: {stderr}'
    assert seconds >= 2.7, "the script's 2700 ms of waits went by faster: the clock is not real time"
    music = heard_ms(Wav.read(work / 'audio.wav').between(0, 2.5))
    print(f'music heard during the first wait: {music} ms')
    assert music >= 500, 'no music during the scripted wait'
    assert is_png(work / 'snaps' / 'first.png')
    assert is_png(work / 'snaps' / 'exit.png'), 'the exit snapshot was not written'


def test_the_program_goes_on_during_a_wait(work, xserver):
    """With a piece of 0.9 s in place of the music, the intro's piece ends within the wait,
    the new-game menu comes up and plays the piece again, all before the next command."""
    game = copy_installation(work / 'run')
    (game / 'LUMMUSIC.DAT').write_bytes(short_piece())
    (work / 'short.txt').write_text('wait 5000\nsnap menu\nkey Alt+Q\n')
    done, _ = run_in_window(xserver, game, '--script', work / 'short.txt', '--snap-dir', work / 'snaps',
                            '--timeout', 60, '--scale', 1, '--record-audio', work / 'short.wav')
    assert done.returncode == 0, done.stderr.decode(errors='replace')
    assert any('Lumenjoust New Game Menu:' in row for row in Snapshots(work / 'snaps').text('menu'))
    heard = heard_ms(Wav.read(work / 'short.wav').samples)
    print(f'short piece heard for {heard} ms (twice 900 ms expected)')
    assert heard >= 1500, 'the menu did not play the piece again during the wait'

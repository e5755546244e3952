"""Real key presses through the X server into the window, and the keys that belong to the
window host rather than the program: Alt+Enter (full screen) and Ctrl+F4 (the next disk
of a drive's set)."""
import time


from support import paths
from support.game import copy_installation
from support.snapshots import Snapshots


def press(xserver, key, after):
    """`key` typed into the window once `after` seconds have passed."""
    time.sleep(after)
    xserver.key(key)


def test_alt_enter_belongs_to_the_host(work, xserver):
    """Had Alt+Enter reached the program it would have ended the intro, Enter would then
    open the first name field, and Alt+Q there would not end the program."""
    game = copy_installation(work / 'run')
    program = xserver.start('--snap-dir', work / 'snaps', '--timeout', 20, '--scale', 1, cwd=game)
    press(xserver, 'alt+Return', 1)
    press(xserver, 'alt+Return', 0.5)
    press(xserver, 'Return', 0.5)
    press(xserver, 'alt+q', 0.5)
    assert program.wait(30) == 0, 'Alt+Q did not end the program'
    last_screen = Snapshots(work / 'snaps').text('exit')
    assert any('I hope you enjoyed Lumenjoust...' in row for row in last_screen)


def test_ctrl_f4_puts_the_next_disk_in(work, xserver):
    """The driver installer waits at its disk #2 prompt; had the program seen Ctrl+F4 it
    would have taken it as the key there, and every later key would come one step early
    (Alt+Q would land in a name field, and the run would not end by itself)."""
    game = copy_installation(work / 'run', remove=('SBFMDRV.COM',))
    disks = paths.RUNDIR.parent / 'disks'
    program = xserver.start('--timeout', 30, '--scale', 1,
                      '--floppy-a', f'{disks}/sb360-1,{disks}/sb360-2:360K', cwd=game)
    time.sleep(1)  # the installer's question throws away keys typed ahead
    for key in ('y', 'a', 'Return'):
        press(xserver, key, 0.5)
    press(xserver, 'ctrl+F4', 0.5)
    time.sleep(0.3)
    xserver.find('disk 2 of 2 in drive A:', timeout=3)  # the title says which disk is in
    press(xserver, 'Return', 0.5)
    press(xserver, 'Return', 1.5)
    press(xserver, 'alt+q', 0.5)
    assert program.wait(40) == 0, 'Alt+Q did not end the program'
    assert (game / 'SBFMDRV.COM').read_bytes() == (paths.RUNDIR / 'SBFMDRV.COM').read_bytes()
    assert not (game / 'LHARC.EXE').exists(), 'the copied archiver was left behind'

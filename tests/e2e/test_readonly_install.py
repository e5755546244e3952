"""A read-only installation set: the game directory lies on a read-only disk, or its files
belong to another user. The game starts, plays, loads the saved game there, and a save fails
with its notice, over that saved game and under a new name alike, leaving the directory as
it was. A way that cannot be set up here is skipped."""
import ctypes
import errno
import os
import stat
import subprocess

import pytest

from support import paths
from support.board import cell, move
from support.files import known_game, state_holds_game
from support.game import Run, copy_installation, script_lines
from support.road import QUIT_GAME, START

# Load the known game (player 2 to move), move player 2's pawn from (3, 4) to (3, 3), then
# save over the known game and under a new name.
SCRIPT = [START, 'key Alt+L ; type known ; key Enter ; state loaded',
          move(3, 4, 3, 3), 'state moved',
          'key Alt+S ; type known ; key Enter ; snap over ; key Space',
          'key Alt+S ; type fresh ; key Enter ; snap fresh ; key Space ; state after', QUIT_GAME]

# The game's own files are reached from its game directory, so that a user who may not
# pass through the test's directories can run it there.
COMMAND = ['--headless', '--timeout', '30', '--script', '../script', '--snap-dir', '../snaps',
           '--record-audio', '../audio.wav']


def prepare(work, name):
    """work/NAME: the installation set with the known game in run/, the script and a
    snapshot directory beside it."""
    directory = work / name
    copy_installation(directory / 'run')
    (directory / 'run' / 'KNOWN.LMJ').write_bytes(known_game())
    (directory / 'snaps').mkdir()
    (directory / 'script').write_text(''.join(line + '\n' for line in script_lines(SCRIPT)))
    return directory


def play(directory, **popen):
    done = subprocess.run([paths.BINARY, *COMMAND], cwd=directory / 'run', capture_output=True,
                          text=True, timeout=60, **popen)
    return Run(directory, done.returncode, done.stdout, done.stderr)


def assert_save_failed(r, snap):
    assert [r.row(snap, n) for n in (1, 2, 3, 25)] == [
        'NOTICE:  Save FAILED!!!', '         Disk is probably full...', '',
        'Press any key to return to current game...']


def assert_played_and_kept(r, listing):
    assert r.status == 0, r.stderr[:300]
    assert not any('can not find' in line for line in r.text('exit')), 'stopped at the file check'
    assert state_holds_game(r.state('loaded'), known_game())
    moved = r.state('moved')
    assert cell(moved, 3, 3) == (2, 1, 1) and cell(moved, 3, 4) == (0, 0, 0)
    assert moved['currentplayer'] == 1
    assert_save_failed(r, 'over')
    assert_save_failed(r, 'fresh')
    after = r.state('after')
    assert after['screen'] == 'graphics' and after['currentplayer'] == 1
    assert r.file('KNOWN.LMJ') == known_game(), 'KNOWN.LMJ changed'
    assert sorted(os.listdir(r.game)) == listing, 'the directory changed'


CLONE_NEWNS, CLONE_NEWUSER = 0x00020000, 0x10000000
MS_RDONLY, MS_REMOUNT, MS_BIND, MS_REC, MS_PRIVATE = 1, 32, 4096, 16384, 1 << 18


def read_only_mount(game, user_namespace):
    """What the child runs before the program: a mount namespace of its own (in a user
    namespace of its own when it may not mount otherwise) where the game directory is
    bound read-only onto itself. Raises when that cannot be made."""
    libc = ctypes.CDLL(None, use_errno=True)
    uid, gid = os.getuid(), os.getgid()
    path = os.fsencode(game)

    def check(result):
        if result != 0:
            e = ctypes.get_errno()
            raise OSError(e, os.strerror(e))

    def in_child():
        check(libc.unshare(CLONE_NEWNS | (CLONE_NEWUSER if user_namespace else 0)))
        if user_namespace:
            maps = (('setgroups', 'deny'), ('uid_map', f'0 {uid} 1'), ('gid_map', f'0 {gid} 1'))
            for name, text in maps:
                with open(f'/proc/self/{name}', 'w') as f:
                    f.write(text)
        check(libc.mount(b'none', b'/', None, MS_REC | MS_PRIVATE, None))
        check(libc.mount(path, path, None, MS_BIND, None))
        check(libc.mount(None, path, None, MS_REMOUNT | MS_BIND | MS_RDONLY, None))
        try:
            os.close(os.open(os.path.join(path, b'probe'), os.O_CREAT | os.O_WRONLY))
        except OSError as e:
            if e.errno != errno.EROFS:
                raise
        else:
            raise OSError(errno.EINVAL, 'the mount is not read-only')
        os.chdir(path)  # into the read-only mount, not the directory beneath it
    return in_child


def test_a_read_only_disk(work):
    directory = prepare(work, 'read-only-disk')
    listing = sorted(os.listdir(directory / 'run'))
    for user_namespace in (False, True):
        try:
            r = play(directory, preexec_fn=read_only_mount(directory / 'run', user_namespace))
            break
        except subprocess.SubprocessError:
            continue
    else:
        pytest.skip('no read-only mount can be made here')
    assert_played_and_kept(r, listing)


NOBODY = 65534


def test_files_of_another_user(work):
    # As root: the set belongs to root with the usual modes, and the game runs as the
    # unprivileged user nobody. Otherwise the set made read-only stands for it: the user's
    # own write bits are then respected.
    directory = prepare(work, 'another-users-files')
    game = directory / 'run'
    listing = sorted(os.listdir(game))
    if os.getuid() == 0:
        for f in [game, *game.iterdir()]:
            f.chmod(f.stat().st_mode & ~(stat.S_IWGRP | stat.S_IWOTH))
        for d in (directory, directory / 'snaps'):
            d.chmod(0o777)
        try:
            r = play(directory, user=NOBODY, group=NOBODY, extra_groups=[])
        except PermissionError as e:
            pytest.skip(f'the game cannot run as nobody here: {e}')
    else:
        for f in [*game.iterdir(), game]:
            f.chmod(f.stat().st_mode & ~0o222)
        try:
            r = play(directory)
        finally:
            for f in [game, *game.iterdir()]:
                f.chmod(f.stat().st_mode | stat.S_IWUSR)
    assert_played_and_kept(r, listing)


def read_only_run(directory, options, script):
    """The program on a read-only mount of directory/run with `options` and `script`; None
    when no read-only mount can be made here."""
    (directory / 'script').write_text(''.join(line + '\n' for line in script_lines(script)))
    for user_namespace in (False, True):
        try:
            done = subprocess.run([paths.BINARY, *COMMAND, *options], cwd=directory / 'run', capture_output=True,
                                  text=True, timeout=60,
                                  preexec_fn=read_only_mount(directory / 'run', user_namespace))
            return Run(directory, done.returncode, done.stdout, done.stderr)
        except subprocess.SubprocessError:
            continue
    return None


def test_a_read_only_disk_without_a_sound_card_shows_the_picture_and_plays(work):
    # The picture program cannot be renamed to .EXE there: it is started under its own name.
    directory = prepare(work, 'read-only-no-card')
    r = read_only_run(directory, ['--no-soundcard'], ['state intro', START, 'state board', QUIT_GAME])
    if r is None:
        pytest.skip('no read-only mount can be made here')
    assert r.status == 0, r.stderr[:300]
    assert r.state('intro')['screen'] == 'graphics', 'no intro picture'
    assert r.state('board')['currentplayer'] == 1, 'the game did not start'
    assert sorted(os.listdir(directory / 'run')) == sorted(os.listdir(paths.RUNDIR) + ['KNOWN.LMJ'])


def test_a_read_only_disk_still_names_a_picture_that_is_missing(work):
    directory = prepare(work, 'read-only-no-picture')
    (directory / 'run' / 'LUMVGA.DAT').unlink()
    r = read_only_run(directory, ['--no-soundcard'], ['key Space'])
    if r is None:
        pytest.skip('no read-only mount can be made here')
    assert r.text('exit')[0].rstrip() == \
        'Lumenjoust has failed to find a file it needs...  Please re-install it from'

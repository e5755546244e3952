"""make install and the player's own game directory: the installed program, started from the
root of the file system, makes the player's game directory from its installed set, shows
the intro and the menu, keeps a saved game for the next start, and never writes the
installed set. The desktop entry, icon, manual page and documents are installed."""
import gzip
import hashlib
import os
import re
import stat
import subprocess
from dataclasses import dataclass
from pathlib import Path

import pytest

from support import paths
from support.files import same_game
from support.game import script_lines
from support.png import Picture
from support.road import QUIT_GAME, START
from support.snapshots import Snapshots


def contents(root):
    """Every path under `root` with its size and mode, and each file's SHA-256."""
    found = {}
    for path in sorted(root.rglob('*')):
        st = path.lstat()
        digest = hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() else None
        found[str(path.relative_to(root))] = (st.st_size, st.st_mode & 0o7777, digest)
    return found


@dataclass
class Installed:
    prefix: Path
    home: Path
    data: Path  # XDG_DATA_HOME
    work: Path

    @property
    def share(self):
        return self.prefix / 'share' / 'lumenjoust'

    @property
    def game_dir(self):
        """The player's game directory under XDG_DATA_HOME."""
        return self.data / 'lumenjoust'

    def run(self, name, script, *options, xdg=True):
        """The installed program run from / with `script`: its status and snapshots."""
        directory = self.work / 'runs' / name
        directory.mkdir(parents=True)
        (directory / 'script').write_text(''.join(line + '\n' for line in script_lines(script)))
        env = dict(os.environ, HOME=str(self.home), XDG_DATA_HOME=str(self.data))
        if not xdg:
            del env['XDG_DATA_HOME']
        done = subprocess.run([self.prefix / 'bin' / 'lumenjoust', '--headless', '--timeout', '30',
                               '--script', directory / 'script', '--snap-dir', directory, *options],
                              cwd='/', env=env, capture_output=True, text=True, timeout=60)
        assert done.returncode == 0, done.stderr[:300]
        return Snapshots(directory)


INSTALLATION_SET = sorted(['COMMAND.COM', 'LUMCGA.DAT', 'LUMEGA.DAT', 'LUMHELP.DAT', 'LUMJOUST.DOC',
                           'LUMJOUST.TXT', 'LUMMUSIC.DAT', 'LUMORDER.TXT', 'LUMVGA.DAT', 'SBFMDRV.COM'])


@pytest.fixture
def installed(work):
    """The build installed under work/prefix; afterwards the installed set must be as it
    was."""
    prefix = work / 'prefix'
    done = subprocess.run(['cmake', '--install', paths.RUNDIR.parent, '--prefix', prefix],
                          capture_output=True, text=True)
    assert done.returncode == 0, f'cmake --install: {done.stdout[-300:]}{done.stderr[-300:]}'
    assert sorted(p.name for p in (prefix / 'share' / 'lumenjoust').iterdir()) == INSTALLATION_SET
    # What a run leaves in build/run (a saved game, snapshots) is never installed: the set
    # is installed file by file, not as the directory (build/run itself is shared by the
    # other checks running meanwhile, so nothing is put there to try it).
    rules = (paths.RUNDIR.parent / 'cmake_install.cmake').read_text()
    assert 'share/lumenjoust" TYPE DIRECTORY' not in rules
    for name in INSTALLATION_SET:
        assert f'run/{name}"' in rules, name
    before = contents(prefix)
    home = work / 'home'
    home.mkdir()
    yield Installed(prefix, home, work / 'data', work)
    assert contents(prefix) == before, 'the installed set changed'


def test_installed_files(installed):
    prefix = installed.prefix
    for f in ('bin/lumenjoust', 'share/lumenjoust/LUMJOUST.TXT', 'share/lumenjoust/LUMMUSIC.DAT',
              'share/applications/lumenjoust.desktop',
              'share/icons/hicolor/64x64/apps/lumenjoust.png',
              'share/man/man6/lumenjoust.6.gz', 'share/doc/lumenjoust/README.md',
              'share/doc/lumenjoust/copyright', 'share/metainfo/org.lumenjoust.lumenjoust.metainfo.xml'):
        assert (prefix / f).is_file(), f'{f} is not installed'
    writable = [p for p in installed.share.rglob('*') if p.is_file() and p.stat().st_mode & 0o222]
    assert not writable, 'the installed set is writable'
    desktop = (prefix / 'share/applications/lumenjoust.desktop').read_text().splitlines()
    assert 'Exec=lumenjoust' in desktop
    action = desktop[desktop.index('[Desktop Action computer]'):]
    assert 'Name=Play against the computer' in action and 'Exec=lumenjoust --computer 2' in action
    assert 'Actions=computer;' in desktop
    icon = Picture.read(prefix / 'share/icons/hicolor/64x64/apps/lumenjoust.png')
    assert (icon.width, icon.height) == (64, 64)
    assert len({v for row in icon.rows for v in row}) >= 5, 'the icon is of fewer than 5 colours'


def test_every_option_of_help_is_in_the_manual_page(installed):
    done = subprocess.run([paths.BINARY, '--help'], capture_output=True, text=True, timeout=30)
    options = re.findall(r'^  (--[a-z-]+)', done.stdout, re.MULTILINE)
    assert options, 'no options in --help'
    manual = gzip.decompress((installed.prefix / 'share/man/man6/lumenjoust.6.gz').read_bytes()).decode()
    missing = [o for o in options if '.B ' + o.replace('-', '\\-') not in manual]
    assert not missing, f'the manual page has no entry for {missing}'


def test_the_first_start_makes_the_game_directory_and_a_saved_game_stays(installed):
    first = installed.run('first-start', [
        'snap intro ; state intro ; key Space ; snap menu ; key Down ; key Down ; key Enter',
        'key Up ; key Alt+S ; type kept ; key Enter ; state saved', QUIT_GAME])
    assert first.state('intro')['screen'] == 'graphics'
    assert any('Lumenjoust New Game Menu:' in line for line in first.text('menu'))
    game_dir = installed.game_dir
    assert (game_dir / 'KEPT.LMJ').is_file(), 'the saved game is not in the game directory'
    copy = game_dir / 'LUMJOUST.TXT'
    assert copy.read_bytes() == (installed.share / 'LUMJOUST.TXT').read_bytes()
    # The mode, not access(): root may write anything.
    assert copy.stat().st_mode & stat.S_IWUSR, "the player's copy is not the player's to write"

    next_start = installed.run('next-start', [
        START, 'key Alt+L ; type kept ; key Enter ; state loaded', QUIT_GAME])
    assert same_game(first.state('saved'), next_start.state('loaded')), 'the saved game is lost'


def test_without_xdg_data_home_under_local_share_and_no_link_followed(installed):
    # A link in a game directory is never followed by the copy: the file stays missing,
    # and the game says so.
    game_dir = installed.home / '.local' / 'share' / 'lumenjoust'
    game_dir.mkdir(parents=True)
    outside = installed.work / 'outside-help'
    (game_dir / 'LUMHELP.DAT').symlink_to(outside)
    r = installed.run('home', '# the missing-file notice ends the run', xdg=False)
    assert r.row('exit', 1) == 'Lumenjoust can not find LUMHELP.DAT in the current directory...'
    assert (game_dir / 'LUMORDER.TXT').is_file(), 'no game directory under ~/.local/share'
    assert not outside.exists() and not outside.is_symlink(), 'the copy followed a link out'


def test_game_dir_names_another(installed):
    mine = installed.work / 'mine'
    installed.run('game-dir', 'key Space ; key Alt+Q', '--game-dir', mine)
    assert (mine / 'LUMMUSIC.DAT').is_file(), 'the directory was not made from the set'


def test_the_installed_set_named_as_game_dir_is_not_used_as_one(installed):
    # The game saved there lands in the player's game directory.
    installed.run('the-set-itself', [START, 'key Alt+S ; type inset ; key Enter', QUIT_GAME],
                  '--game-dir', installed.share)
    assert (installed.game_dir / 'INSET.LMJ').is_file()

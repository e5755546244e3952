"""Saved games on disk: a game saved and loaded again comes back whole, the file is the
223-byte layout, hand-made files are loaded or refused by their length and values, a failed
load leaves the game as it was, a save that fails (a dangling link in the way, a read-only
file, a full disk) leaves an old saved game of that name as it was, and a finished save
puts its directory on the disk too."""
import os
import re
import shutil
import subprocess
from dataclasses import dataclass, field

import pytest

from support import paths
from support.files import initial_position, known_game, same_game, state_holds_game
from support.game import Run, copy_installation, run, script_lines
from support.road import QUIT_GAME, START
from support.saves_helpers import RETURN_TO_GAME, saved_games

LOAD_KNOWN = 'key Alt+L ; type known ; key Enter ; state known'
LOAD_FAILED = ['NOTICE:  Load FAILED!!!', '',
               'CAUSES:  File is not on disk...',
               '         File is corrupted...',
               '         File is not of a recognized data type...', '']
SAVE_FAILED = ['NOTICE:  Save FAILED!!!', '         Disk is probably full...', '']


def play(work, keys, files=None, setup=None, name='run'):
    """A new game, then `keys`, then the game ended; `files` (name: bytes) are put in the
    game's directory first, then `setup(directory)` runs."""
    def make(game):
        for file_name, data in (files or {}).items():
            (game / file_name).write_bytes(data)
        if setup:
            setup(game)
    r = run(work, f'{START} ; {keys} ; {QUIT_GAME}', setup=make, name=name)
    assert r.status == 0, r.stderr[:300]
    return r


def beeps(r):
    return r.audio().beeps()


def notice(r, snap, lines):
    """The rows of `snap` the notice `lines` stands on, and row 25."""
    return [r.row(snap, n) for n in range(1, len(lines) + 1)] + [r.row(snap, 25)]


def test_a_game_saved_and_loaded_comes_back_whole(work):
    r = play(work, f'key Up ; key Alt+S ; type start ; key Enter ; state s0 ; {LOAD_KNOWN} ; '
                   'key Alt+S ; type copy ; key Enter ; '
                   'key Alt+L ; type start ; key Enter ; state s1',
             files={'KNOWN.LMJ': known_game()})
    start, known = r.state('s0'), r.state('known')
    assert len(r.file('START.LMJ')) == 223
    assert state_holds_game(start, r.file('START.LMJ'))
    assert start['screen'] == 'graphics' and start['pointer'] == [3, 3]
    assert start['names'] == ['Player #1', 'Player #2']
    assert state_holds_game(known, known_game())
    assert known['currentplayer'] == 2 and known['names'] == ['Ann', 'Bob']
    assert known['kills'] == [[1, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0]]
    assert r.file('COPY.LMJ') == known_game()
    assert same_game(r.state('s1'), start)
    assert saved_games(r.game) == ['COPY.LMJ', 'KNOWN.LMJ', 'START.LMJ']
    assert beeps(r) == pytest.approx(0, abs=0.2)


def test_a_new_game_saved_is_the_initial_position_byte_for_byte(work):
    r = play(work, 'key Alt+S ; type layout ; key Enter')
    saved = r.file('LAYOUT.LMJ')
    assert saved[24 * 4:24 * 4 + 3] == bytes([1, 6, 4])  # player 1's king, on (4, 0)
    assert saved[192] == 1 and saved[205:223] == b'Player #1Player #2'
    assert saved == initial_position()


def test_the_player_to_move_and_the_names_are_saved(work):
    r = play(work, f'{LOAD_KNOWN} ; key Alt+S ; type two ; key Enter',
             files={'KNOWN.LMJ': known_game()})
    saved = r.file('TWO.LMJ')
    assert saved[192] == 2 and saved[205:214] == b'Ann' + bytes(6)


def square(x, y):
    """The offset in a saved game of square (x, y)."""
    return 24 * x + 3 * y


@dataclass
class Accepted:
    id: str
    game: bytes
    names: list = field(default_factory=lambda: ['Ann', 'Bob'])
    cells: dict = field(default_factory=dict)  # (x, y): what the board shows there


ACCEPTED = [
    Accepted('224-bytes', known_game(224)),
    Accepted('a-kilobyte', known_game(1024)),
    Accepted('rotation-0', known_game(changes=[(square(2, 1) + 2, 0)]),
             cells={(2, 1): {'player': 1, 'piece': 1, 'rotation': 0}}),
    Accepted('empty-name', known_game(changes=[(205, 0), (206, 0), (207, 0)]), names=['', 'Bob']),
    # The zeros in a name are left out.
    Accepted('zeros-within-name', known_game(changes=[(205, 0), (207, 0), (210, 67)]),
             names=['nC', 'Bob']),
]


@pytest.mark.parametrize('case', ACCEPTED, ids=lambda c: c.id)
def test_a_hand_made_file_is_loaded(work, case):
    r = play(work, 'key Alt+L ; type hand ; key Enter ; state s', files={'HAND.LMJ': case.game})
    s = r.state('s')
    assert state_holds_game(s, case.game)
    assert s['currentplayer'] == 2
    assert s['names'] == case.names
    for (x, y), contents in case.cells.items():
        assert s['board'][x][y] == contents, (x, y)
    assert beeps(r) == pytest.approx(0, abs=0.2)


@dataclass
class Refused:
    id: str
    setup: object  # makes the game's directory hold what is typed, or not
    typed: str = 'bad'


def bad(size=223, changes=()):
    def make(game):
        (game / 'BAD.LMJ').write_bytes(known_game(size, changes))
    return make


def other_file(game):
    (game / 'OTHER.LMJ').write_bytes(known_game())


def directory(game):
    (game / 'DIR.LMJ').mkdir()


def empty_file(game):
    (game / 'BAD.LMJ').write_bytes(b'')


REFUSED = [
    Refused('222-bytes', bad(222)),
    Refused('empty-file', empty_file),
    Refused('player-3', bad(changes=[(square(5, 1), 3)])),
    Refused('piece-7', bad(changes=[(square(5, 1) + 1, 7)])),
    Refused('rotation-5', bad(changes=[(square(5, 1) + 2, 5)])),
    Refused('kill-count-10', bad(changes=[(204, 10)])),
    # Player 1 has taken 3 pawns of player 2, who has 7 on the board: 10 of one kind.
    Refused('more-pawns-than-owned', bad(changes=[(193, 3)])),
    Refused('player-to-move-0', bad(changes=[(192, 0)])),
    Refused('player-to-move-3', bad(changes=[(192, 3)])),
    Refused('owner-without-piece', bad(changes=[(square(3, 3), 2)])),
    Refused('piece-without-owner', bad(changes=[(square(4, 7), 0)])),
    Refused('missing-file', other_file, 'nothere'),
    Refused('a-directory', directory, 'dir'),
]


@pytest.mark.parametrize('case', REFUSED, ids=lambda c: c.id)
def test_a_failed_load_leaves_the_game_as_it_was(work, case):
    # The known game is loaded first, so that names and tally are not the defaults.
    def setup(game):
        (game / 'KNOWN.LMJ').write_bytes(known_game())
        case.setup(game)
    r = play(work, f'{LOAD_KNOWN} ; key Alt+L ; type {case.typed} ; key Enter ; snap notice ; '
                   'key Space ; state after', setup=setup)
    assert notice(r, 'notice', LOAD_FAILED) == LOAD_FAILED + [RETURN_TO_GAME]
    assert same_game(r.state('after'), r.state('known'))
    assert r.state('after')['screen'] == 'graphics'
    assert beeps(r) == pytest.approx(1, abs=0.2)


def test_a_save_replaces_a_file_of_that_name_without_asking(work):
    r = play(work, 'key Alt+S ; type game ; key Enter ; state s',
             files={'GAME.LMJ': known_game(40)})
    assert len(r.file('GAME.LMJ')) == 223
    assert state_holds_game(r.state('s'), r.file('GAME.LMJ'))
    assert saved_games(r.game) == ['GAME.LMJ']
    assert beeps(r) == pytest.approx(0, abs=0.2)


def test_esc_loads_nothing(work):
    r = play(work, 'key Alt+L ; type known ; key Esc ; state s', files={'KNOWN.LMJ': known_game()})
    s = r.state('s')
    assert s['currentplayer'] == 1 and s['names'] == ['Player #1', 'Player #2']
    assert s['board'][3][6]['piece'] == 1
    assert beeps(r) == pytest.approx(1, abs=0.2)


def test_a_save_beside_a_case_twin_replaces_the_one_listed(work):
    # Two spellings of one name on a case-sensitive disk: the other stays as it was.
    twin = known_game(changes=[(192, 1)])
    r = play(work, 'key Alt+S ; type keep ; key Enter ; state s',
             files={'KEEP.LMJ': known_game(), 'keep.lmj': twin})
    assert state_holds_game(r.state('s'), r.file('KEEP.LMJ'))
    assert r.file('keep.lmj') == twin
    assert not os.path.lexists(r.game / 'KEEP.$$$')
    assert beeps(r) == pytest.approx(0, abs=0.2)


@pytest.fixture
def outside(work):
    """A file outside every game directory, for links to lead to."""
    path = work / 'outside.txt'
    path.write_text('not a saved game\n')
    return path


def test_a_save_never_writes_through_a_link_left_under_its_temporary_name(work, outside):
    def link(game):
        (game / 'GAME.$$$').symlink_to(outside)
    r = play(work, 'key Alt+S ; type game ; key Enter ; state s', files={'GAME.LMJ': known_game()},
             setup=link)
    saved = r.game / 'GAME.LMJ'
    assert saved.is_file() and not saved.is_symlink()
    assert state_holds_game(r.state('s'), saved.read_bytes())
    assert not os.path.lexists(r.game / 'GAME.$$$')
    assert outside.read_text() == 'not a saved game\n'
    assert beeps(r) == pytest.approx(0, abs=0.2)


def failed_save(r, old):
    """The checks of a save that failed: the notice, the old saved game as it was, a beep,
    and the game going on."""
    assert notice(r, 'notice', SAVE_FAILED) == SAVE_FAILED + [RETURN_TO_GAME]
    assert r.file('GAME.LMJ') == old
    assert r.state('after')['screen'] == 'graphics' and r.state('after')['currentplayer'] == 1
    assert beeps(r) == pytest.approx(1, abs=0.2)


SAVE_THAT_FAILS = 'key Alt+S ; type game ; key Enter ; snap notice ; key Space ; state after'


def test_a_save_fails_on_a_dangling_link_under_its_temporary_name(work):
    nowhere = work / 'nowhere'

    def link(game):
        (game / 'GAME.$$$').symlink_to(nowhere)
    r = play(work, SAVE_THAT_FAILS, files={'GAME.LMJ': known_game()}, setup=link)
    failed_save(r, known_game())
    assert not os.path.lexists(nowhere)


def test_a_save_onto_a_read_only_file_fails(work):
    # Without the owner's write bit a host file is read-only for DOS, for root as well.
    def read_only(game):
        (game / 'GAME.LMJ').chmod(0o444)
    r = play(work, SAVE_THAT_FAILS, files={'GAME.LMJ': known_game()}, setup=read_only)
    failed_save(r, known_game())
    assert saved_games(r.game) == ['GAME.LMJ']


# Runs a command in a mount namespace of its own (unshare -m), in a game directory that is a
# small tmpfs there, filled up before the command starts; what the directory holds at the end
# is copied out, as the tmpfs goes with the namespace.
FULL_DISK = '''\
set -e
kept=$1 game=$2 installation=$3 old=$4
shift 4
mount -t tmpfs -o size=512k tmpfs "$game"
cp -r "$installation"/. "$game"/
cp "$old" "$game/GAME.LMJ"
cat /dev/zero >"$game/filler-of-the-disk" 2>/dev/null || true
cd "$game"
set +e
"$@" >"$kept/stdout" 2>"$kept/stderr"
echo $? >"$kept/status"
cp GAME.LMJ "$kept/GAME.LMJ"
ls -A >"$kept/listing"
'''


def test_a_save_onto_a_full_disk_fails(work):
    if not shutil.which('unshare') or subprocess.run(['unshare', '-m', 'true'],
                                                     capture_output=True).returncode != 0:
        pytest.skip('no mount namespace here (needs the right to mount)')
    directory = work / 'full'
    kept, snaps = directory / 'kept', directory / 'snaps'
    for d in (kept, snaps, directory / 'run'):
        d.mkdir(parents=True)
    (directory / 'full-disk.sh').write_text(FULL_DISK)
    (directory / 'old.lmj').write_bytes(known_game())
    (directory / 'script').write_text(
        ''.join(f'{c}\n' for c in script_lines(f'{START} ; {SAVE_THAT_FAILS} ; {QUIT_GAME}')))
    program = [paths.BINARY, '--headless', '--timeout', '30', '--script', directory / 'script',
               '--snap-dir', snaps, '--record-audio', directory / 'audio.wav']
    subprocess.run(['unshare', '-m', 'sh', directory / 'full-disk.sh', kept, directory / 'run',
                    paths.RUNDIR, directory / 'old.lmj', *program], timeout=90)
    assert (kept / 'status').exists(), 'the full disk could not be set up'
    r = Run(directory, int((kept / 'status').read_text()), (kept / 'stdout').read_text(),
            (kept / 'stderr').read_text())
    r.game = kept
    assert r.status == 0, r.stderr[:300]
    failed_save(r, known_game())
    listing = (kept / 'listing').read_text().split()
    assert 'GAME.LMJ' in listing and 'GAME.$$$' not in listing


def test_a_save_puts_its_directory_on_the_disk_after_the_rename(work):
    # So that a power cut just after the save cannot lose the file.
    if not shutil.which('strace'):
        pytest.skip("strace is not installed, so the save's system calls cannot be watched")
    game = copy_installation(work / 'flushed')
    script = work / 'script'
    script.write_text(''.join(f'{c}\n' for c in script_lines(
        f'{START} ; key Alt+S ; type flushed ; key Enter ; {QUIT_GAME}')))
    trace = work / 'flushed.trace'
    subprocess.run(['strace', '-f', '-qq', '-e', 'trace=rename,renameat,renameat2,openat,fsync',
                    '-o', trace, paths.BINARY, '--headless', '--timeout', '30', '--script', script],
                   cwd=game, capture_output=True, timeout=90)
    assert (game / 'FLUSHED.LMJ').is_file(), 'the game was not saved'
    lines = trace.read_text().splitlines()
    assert directory_flushed_after_rename(lines, 'FLUSHED.LMJ'), \
        '\n'.join(line for line in lines if 'FLUSHED' in line or 'fsync' in line)


def directory_flushed_after_rename(trace, name):
    """Whether, in an strace log, a rename to `name` is followed by a directory opened as
    descriptor N and then fsync(N) returning 0."""
    renamed, descriptor = False, None
    for line in trace:
        call = re.search(r'\brename(?:at2?)?\((.*)\)\s+= 0$', line)
        if call and re.findall(r'"([^"]*)"', call.group(1))[-1].split('/')[-1] == name:
            renamed = True
        elif renamed and (opened := re.search(r'openat\(.*O_DIRECTORY.*= (\d+)$', line)):
            descriptor = opened.group(1)
        elif descriptor and re.search(rf'fsync\({descriptor}\)\s+= 0', line):
            return True
    return False

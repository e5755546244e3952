"""The sound-driver installer: without SBFMDRV.COM in the game directory the program offers
to install it from the sound card's disks (directories standing for floppies in drive A: or
B:). No dialogue without a card or with the driver there; the question, and every way of
ending the dialogue; prompts that run down the screen; disks of no known set; whole
installations from the sample disks of the build, after which the driver loads and the intro
plays its music; and archives made now that are wrong or hostile (names that leave the
directory, damaged, truncated, empty, huge, not an archive at all), from which nothing is
extracted and nothing lands outside the game directory."""
import os
import shutil
from dataclasses import dataclass

import pytest

from support import paths
from support.files import lzh_archive
from support.game import run

DRIVER = 'SBFMDRV.COM'
# The first input point after the installer: the intro, in graphics, ended by a key.
END = 'state intro ; key Space ; key Alt+Q'

QUESTION = 'Would you like Lumenjoust to automatically install it?  (Y/n)'
NOT_FOUND = 'Lumenjoust has NOT found the Sound Blaster/PRO file SBFMDRV.COM...'
IF_NO = 'If you select "No" then Sound Blaster Music will NOT be played!'
CANCEL = 'AT ANY TIME PRESS ESC TO CANCEL INSTALLATION OF SB or SBpro SOUND'
DRIVE_PROMPT = 'Select drive to put Sound Blaster distribution disks into (A or B)'
DISK1 = 'Insert SB or SBpro Disk #1 in drive A: and press a key.'
DISK2 = 'Insert SB or SBpro Disk #2 in drive A: and press a key.'


def sample_disks():
    """The build's sample disks (sb720, sb360-1, sb360-2), beside the installation set."""
    return paths.RUNDIR.parent / 'disks'


def disk(work, name, *files):
    """A floppy directory work/disks/NAME holding FILES of the 720 KB sample disk."""
    directory = work / 'disks' / name
    directory.mkdir(parents=True, exist_ok=True)
    for f in files:
        shutil.copy(sample_disks() / 'sb720' / f, directory)
    return directory


def floppy_options(work, options):
    """Command-line options with {disks} standing for the sample disks' directory and
    {empty} for an empty disk of the test's own."""
    empty = disk(work, 'empty')
    return [o.format(disks=sample_disks(), empty=empty) if isinstance(o, str) else o
            for o in options]


def run_without_driver(work, script, *options):
    """A run in a copy of the installation set without the driver file."""
    return run(work, script, *floppy_options(work, options), remove=(DRIVER,))


def game_dir_holds(r, *extra):
    """The game directory holds exactly the installation set without the driver, plus
    `extra`."""
    want = {f for f in os.listdir(paths.RUNDIR) if f != DRIVER} | set(extra)
    assert set(os.listdir(r.game)) == want


def assert_installed(r):
    """The driver file is ours byte for byte, nothing else was left in the game directory,
    and the intro plays music."""
    assert r.file(DRIVER) == (paths.RUNDIR / DRIVER).read_bytes(), 'not our driver file'
    game_dir_holds(r, DRIVER)
    s = r.state('intro')
    assert s['music'] and s['screen'] == 'graphics'


def assert_not_installed(r, *extra):
    """No driver: the game directory holds the set without it (plus `extra`), and the
    intro comes in graphics without music."""
    game_dir_holds(r, *extra)
    s = r.state('intro')
    assert not s['music'] and s['screen'] == 'graphics'


def assert_rows(r, rows):
    for snap, n, text in rows:
        assert r.row(snap, n) == text, f'{snap} row {n}'


def assert_beeps(r, n):
    """The recording holds n error beeps of 100 ms, give or take a fifth of one."""
    got = r.audio().beeps()
    assert abs(got - n) <= 0.2, f'{got} beeps of 100 ms, expected {n}'


def assert_music_heard(r):
    # A second of sound at least: the installer's own tones last 100 ms each.
    ms = sum(1 for v in r.audio().samples if abs(v) > 100) // 48
    assert ms >= 1000, f'only {ms} ms of sound: the intro played no music'


def test_no_card_no_dialogue(work):
    r = run(work, END, '--no-soundcard')
    assert r.status == 0
    s = r.state('intro')
    assert not s['music'] and s['screen'] == 'graphics'
    game_dir_holds(r, DRIVER)


def test_no_card_and_no_driver_no_dialogue(work):
    r = run_without_driver(work, END, '--no-soundcard')
    assert r.status == 0
    assert_not_installed(r)


def test_driver_present_no_dialogue(work):
    r = run(work, END, '--floppy-a', sample_disks() / 'sb720')
    assert r.status == 0
    s = r.state('intro')
    assert s['music'] and s['screen'] == 'graphics'
    game_dir_holds(r, DRIVER)


def test_the_question_and_no(work):
    r = run_without_driver(work, f'snap q ; key n ; {END}')
    assert r.status == 0
    assert [r.row('q', n) for n in range(1, 8)] == ['', '', NOT_FOUND, '', QUESTION, '', IF_NO]
    assert_not_installed(r)


def test_an_extended_key_declines_and_its_second_code_passes_the_intro(work):
    # F1's first code says no; its second passes the silent intro at once, and the program
    # waits in the new-game menu.
    r = run_without_driver(work, 'key F1 ; state intro ; key Alt+Q', '--floppy-a', '{disks}/sb720')
    assert r.status == 0
    game_dir_holds(r)
    s = r.state('intro')
    assert not s['music'] and s['screen'] == 'text'


@dataclass(frozen=True)
class Ending:
    name: str
    keys: str
    floppy_a: str     # see floppy_options
    rows: tuple       # (snapshot, row, text)
    beeps: int
    left: tuple = ()  # what the tries leave in the game directory


ENDINGS = [
    Ending('esc-at-question', 'key Esc', '{disks}/sb720', (), 0),
    Ending('esc-at-drive', 'key y ; snap drive ; key Esc', '{disks}/sb720',
           (('drive', 1, DRIVE_PROMPT), ('drive', 25, CANCEL)), 0),
    Ending('c-at-drive-beeps', 'key Enter ; key c ; snap c ; key Esc', '{disks}/sb720',
           (('c', 1, DRIVE_PROMPT), ('c', 2, '')), 1),
    Ending('esc-at-disk1', 'key y ; key a ; snap d1 ; key Esc', '{disks}/sb720',
           (('d1', 1, DRIVE_PROMPT + '   A'), ('d1', 2, ''), ('d1', 3, DISK1)), 0),
    Ending('esc-at-disk2', 'key y ; key a ; key Enter ; snap d2 ; key Esc',
           '{disks}/sb360-1,{disks}/sb360-2:360K',
           (('d2', 4, 'Copying LHARC.EXE to hard drive...   Please wait...'), ('d2', 5, DISK2)), 0),
    # A failed copy of the archiver leaves an empty LHARC.EXE behind.
    Ending('no-archiver-on-disk1', 'key y ; key a ; key Enter ; snap again ; key Esc', '{empty}',
           (('again', 3, DISK1), ('again', 4, DISK1)), 1, ('LHARC.EXE',)),
    Ending('no-disk-in-drive', 'key y ; key b ; key Enter ; key Enter ; snap again ; key Esc',
           '{disks}/sb720',
           (('again', 1, DRIVE_PROMPT + '   B'),
            ('again', 5, 'Insert SB or SBpro Disk #1 in drive B: and press a key.')),
           2, ('LHARC.EXE',)),
    Ending('disk-taken-out', 'disk A 0 ; key y ; key a ; key Enter ; snap again ; key Esc',
           '{disks}/sb720', (('again', 4, DISK1),), 1, ('LHARC.EXE',)),
    Ending('no-archive-on-disk2', 'key y ; key a ; key Enter ; key Enter ; snap again ; key Esc',
           '{disks}/sb360-1:360K', (('again', 5, DISK2), ('again', 6, DISK2)), 1),
]


@pytest.mark.parametrize('ending', ENDINGS, ids=lambda e: e.name)
def test_the_dialogue_ends_without_a_driver(work, ending):
    r = run_without_driver(work, f'{ending.keys} ; {END}', '--floppy-a', ending.floppy_a)
    assert r.status == 0
    assert_rows(r, ending.rows)
    assert_not_installed(r, *ending.left)
    assert_beeps(r, ending.beeps)


def test_prompt_after_prompt_down_the_screen(work):
    # From row 24 on, each new prompt takes row 24 again and the cancel notice stays on 25.
    tries = ' ; '.join(['key Enter'] * 30)
    r = run_without_driver(work, f'key y ; key a ; {tries} ; snap tries ; key Esc ; {END}',
                           '--floppy-a', '{empty}')
    assert r.status == 0
    assert [r.row('tries', n) for n in (22, 23, 24, 25)] == [DISK1, DISK1, DISK1, CANCEL]
    assert_beeps(r, 30)


@pytest.mark.parametrize('size', ['1.44M', '1.2M'])
def test_a_disk_of_no_known_set_asks_again(work, size):
    # The notice, the copy deleted, the question again below the notice; Esc then ends
    # the dialogue.
    r = run_without_driver(work, ['key y ; key a ; key Enter ; snap invalid ; key y ; key Esc', END],
                           '--floppy-a', '{disks}/sb720:' + size)
    assert r.status == 0
    assert [r.row('invalid', n) for n in range(1, 8)] == [
        'Invalid Drive letter...', '', NOT_FOUND, '', QUESTION, '', IF_NO]
    assert r.attr('invalid', 1, 1) == 0x8F
    assert_not_installed(r)
    assert_beeps(r, 1)


@dataclass(frozen=True)
class SecondRound:
    name: str
    keys: str
    options: tuple
    installs: bool


SECOND_ROUNDS = [
    SecondRound('esc-at-disk1', 'key y ; key a ; key Esc', (), False),
    SecondRound('no', 'key n', (), False),
    SecondRound('esc-at-disk2', 'key y ; key b ; key Enter ; key Esc',
                ('--floppy-b', '{disks}/sb360-1:360K'), False),
    # The other disk set is fine on the second round, disk #2 put in at its prompt.
    SecondRound('disk-set', 'key y ; key b ; key Enter ; disk B 2 ; key Enter',
                ('--floppy-b', '{disks}/sb360-1,{disks}/sb360-2:360K'), True),
]


@pytest.mark.parametrize('second', SECOND_ROUNDS, ids=lambda s: s.name)
def test_the_round_after_a_disk_of_no_known_set(work, second):
    r = run_without_driver(work, f'key y ; key a ; key Enter ; {second.keys} ; {END}',
                           '--floppy-a', '{disks}/sb720:1.44M', *second.options)
    assert r.status == 0
    if second.installs:
        assert_installed(r)
    else:
        assert_not_installed(r)


@dataclass(frozen=True)
class Installation:
    name: str
    keys: str
    options: tuple       # see floppy_options
    rows: tuple = ()     # (snapshot, row, text)
    music: bool = False  # whether the recording must hold the intro's music


INSTALLATIONS = [
    Installation('720k', 'key y ; key a ; key Enter ; wait 3000', ('--floppy-a', '{disks}/sb720'),
                 music=True),
    # The pair of 360 KB disks, disk #2 put in at its prompt.
    Installation('360k',
                 'key Enter ; key a ; key Enter ; snap d2 ; disk A 2 ; key Enter ; wait 3000',
                 ('--floppy-a', '{disks}/sb360-1,{disks}/sb360-2:360K'), (('d2', 5, DISK2),), True),
    # A key at the disk #2 prompt with disk #1 still in, then the right disk.
    Installation('360k-retry-disk2', 'key y ; key a ; key Enter ; key Enter ; disk A 2 ; key Enter',
                 ('--floppy-a', '{disks}/sb360-1,{disks}/sb360-2:360K')),
    Installation('after-empty-disk1', 'key y ; key a ; key Enter ; disk A 2 ; key Enter',
                 ('--floppy-a', '{empty},{disks}/sb720')),
    Installation('from-b', 'key y ; key b ; key Enter', ('--floppy-b', '{disks}/sb720')),
]


@pytest.mark.parametrize('installation', INSTALLATIONS, ids=lambda i: i.name)
def test_a_whole_installation(work, installation):
    r = run_without_driver(work, f'{installation.keys} ; {END}', *installation.options)
    assert r.status == 0
    assert_rows(r, installation.rows)
    assert_installed(r)
    if installation.music:
        assert_music_heard(r)


BAIT = b'NOT OUR DRIVER'


def sample_archive():
    return (sample_disks() / 'sb720' / 'DRIVER.LZH').read_bytes()


def byte_flipped(data):
    data = bytearray(data)
    data[-20] ^= 0x55
    return bytes(data)


# name -> the archive, made for the test's work directory.
HOSTILE = {
    'up': lambda work: lzh_archive([(b'../SBFMDRV.COM', BAIT)]),
    'back': lambda work: lzh_archive([(b'..\\SBFMDRV.COM', BAIT)]),
    'abs': lambda work: lzh_archive([(str(work / 'abs' / DRIVER).encode(), BAIT)], level=1),
    'drive': lambda work: lzh_archive([(b'C:\\SBFMDRV.COM', BAIT)]),
    'trunc': lambda work: sample_archive()[:60],
    'flip': lambda work: byte_flipped(sample_archive()),
    'empty': lambda work: b'',
    'huge': lambda work: bytes(6000000),
    'text': lambda work: b'no archive at all\r\n',
}


def hostile_disk(work, archive):
    directory = disk(work, 'hostile', 'LHARC.EXE')
    (directory / 'DRIVER.LZH').write_bytes(archive)
    return directory


def assert_nothing_outside(work, game):
    """No driver file anywhere in the work directory but in the game directory or on a
    disk."""
    stray = [p for p in work.rglob('*') if p.name.lower() == DRIVER.lower()
             and not p.is_relative_to(game) and not p.is_relative_to(work / 'disks')]
    assert not stray, f'written outside the game directory: {stray}'


@pytest.mark.parametrize('name', HOSTILE)
def test_nothing_comes_of_a_hostile_archive(work, name):
    (work / 'abs').mkdir()  # where an absolute name would land
    floppy = hostile_disk(work, HOSTILE[name](work))
    r = run_without_driver(work, f'key y ; key a ; key Enter ; {END}', '--floppy-a', floppy)
    assert r.status == 0
    assert_not_installed(r)
    assert_nothing_outside(work, r.game)


def test_a_plain_member_after_a_hostile_one_is_extracted(work):
    archive = lzh_archive([(b'../SBFMDRV.COM', BAIT),
                           (DRIVER.encode(), (paths.RUNDIR / DRIVER).read_bytes())])
    r = run_without_driver(work, f'key y ; key a ; key Enter ; {END}', '--floppy-a',
                           hostile_disk(work, archive))
    assert r.status == 0
    assert_installed(r)
    assert_nothing_outside(work, r.game)

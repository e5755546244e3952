"""The sound of a shot, as the recording hears it. On the initial position player 1's king
(4, 0) fires left: the queen lets the beam pass, the bishop on (2, 0) faces it and splits it
upwards off the board and downwards onto player 1's own pawn on (2, 1), which it strikes
from behind: one piece destroyed, credited to player 2. So the shot sounds 450 tones of
1 ms rising from 1000 Hz by 20 Hz, then 120 debris tones of 5 ms, each a multiple of 100 Hz
from 100 to 1400 Hz, the second 60 repeating the first. The debris follows the time of day,
which every headless run starts at alike. With the beeper off (Alt+B) the same shot sounds
nothing and takes no time. The sound card is left out, so the speaker is all the recording
holds."""
import pytest

from support.game import run
from support.road import QUIT_GAME, START
from support.wav import RATE

PIT_CLOCK = 1193180
LASER_TONES, LASER_LENGTH = 450, RATE // 1000       # samples a tone
DEBRIS_TONES, DEBRIS_LENGTH = 120, RATE * 5 // 1000
LASER, DEBRIS = LASER_TONES * LASER_LENGTH, DEBRIS_TONES * DEBRIS_LENGTH

SCRIPTS = {
    'shot': f'{START} ; key F ; state after ; {QUIT_GAME}',
    'again': f'{START} ; key F ; {QUIT_GAME}',
    'later': f'{START} ; wait 1000 ; key F ; {QUIT_GAME}',
    'quiet': f'{START} ; key Alt+B ; state off ; key F ; state after ; {QUIT_GAME}',
    'quiet-no-shot': f'{START} ; key Alt+B ; {QUIT_GAME}',
}


@pytest.fixture(scope='module')
def runs(tmp_path_factory):
    """The run of SCRIPTS[name], made the first time a test asks for it."""
    work, done = tmp_path_factory.mktemp('runs'), {}

    def get(name):
        if name not in done:
            done[name] = run(work, SCRIPTS[name], '--no-soundcard', name=name)
            assert done[name].status == 0, done[name].stderr[:300]
        return done[name]
    return get


def sign_changes(block):
    return sum(1 for a, b in zip(block, block[1:]) if (a > 0) != (b > 0))


def debris_colours(block):
    """The multiples C of 100 Hz (1 to 14) a 5-ms block can be: C x 100 Hz runs C half
    periods of 240 / C samples through it, and every run wholly inside the block shows it."""
    edges = [i for i in range(1, len(block)) if (block[i - 1] > 0) != (block[i] > 0)]
    runs = [b - a for a, b in zip(edges, edges[1:])]
    return {c for c in range(1, 15)
            if all(abs(r - DEBRIS_LENGTH / c) <= 1 for r in runs) and abs(len(edges) - c) <= 1}


def shot_sound(wav):
    """The samples of the shot: from its first sound, as long as it must last."""
    first = next(i for i, v in enumerate(wav.samples) if v)
    return wav.samples[first:first + LASER + DEBRIS]


def assert_one_shot(wav):
    """The recording is silent up to the shot, then holds its tones and nothing after."""
    assert wav.rate == RATE
    sounding = [i for i, v in enumerate(wav.samples) if v]
    assert sounding, 'no sound at all'
    length = sounding[-1] - sounding[0] + 1
    assert (length, len(sounding)) == (LASER + DEBRIS, LASER + DEBRIS), 'sounding, not silent'
    s = shot_sound(wav)
    # 1-ms tones: each starts on its rise (the tone before it was switched off), so sample i
    # of the block is high while i f / 48000 has a fractional part below one half, and the
    # 48 samples change sign once for every half period up to sample 47: floor(94 f / 48000)
    # times. f is what the timer makes of 1000 + 20 k.
    for k in range(LASER_TONES):
        block = s[LASER_LENGTH * k:LASER_LENGTH * (k + 1)]
        f = PIT_CLOCK / (PIT_CLOCK // (1000 + 20 * k))
        assert block[0] > 0, f'1-ms tone {k} does not start a new tone'
        want = int((2 * LASER_LENGTH - 2) * f / RATE)
        assert sign_changes(block) == want, f'1-ms tone {k} ({f:.1f} Hz)'
    tones = [debris_colours(s[LASER + DEBRIS_LENGTH * m:LASER + DEBRIS_LENGTH * (m + 1)])
             for m in range(DEBRIS_TONES)]
    for m, c in enumerate(tones):
        assert c, f'5-ms tone {m} is no multiple of 100 Hz from 100 to 1400'
    half = DEBRIS_TONES // 2
    for m in range(half):
        assert tones[m] & tones[m + half], f'5-ms tones {m} and {m + half} differ'
    assert len({min(c) for c in tones}) > 3, 'the debris tones hardly vary'


@pytest.mark.parametrize('name', ['shot', 'later'])
def test_a_shot_sounds_its_laser_and_debris_tones(runs, name):
    assert_one_shot(runs(name).audio())


def test_the_shot_destroys_the_pawn(runs):
    after = runs('shot').state('after')
    assert after['kills'] == [[0] * 6, [1, 0, 0, 0, 0, 0]] and after['board'][2][1]['piece'] == 0


def test_every_run_sounds_the_same_debris(runs):
    # The machine starts at the same time of day in every headless run.
    assert (runs('shot').directory / 'audio.wav').read_bytes() == \
        (runs('again').directory / 'audio.wav').read_bytes(), 'two runs of one shot sound different'


def test_a_second_later_the_time_of_day_seeds_other_debris(runs):
    debris = [shot_sound(runs(n).audio())[LASER:] for n in ('shot', 'later')]
    assert debris[0] != debris[1], 'the debris ignores the time of day'


def test_with_the_beeper_off_a_shot_sounds_nothing_and_takes_no_time(runs):
    quiet = runs('quiet')
    assert not quiet.state('off')['soundon']
    after = quiet.state('after')
    assert after['kills'] == [[0] * 6, [1, 0, 0, 0, 0, 0]] and after['currentplayer'] == 2
    assert quiet.audio().silent(), 'the recording is not silent'
    # The recording's length is the program's own time at its end.
    no_shot = runs('quiet-no-shot')
    assert len(quiet.audio().samples) == len(no_shot.audio().samples), 'the shot took time'

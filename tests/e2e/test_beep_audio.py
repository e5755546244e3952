"""Beeps are real tones: Esc in the new-game menu beeps, and the recording holds exactly 4800
samples (100 ms at 48000 Hz) of a 1000 Hz square wave. Without a sound card there is no
music, so the speaker is all the recording holds."""
from support.game import run
from support.wav import RATE


def test_esc_in_the_menu_beeps_100_ms_of_1000_hz(work):
    r = run(work, 'key Enter ; wait 50 ; key Esc ; wait 50 ; key Alt+Q', '--no-soundcard')
    assert r.status == 0
    wav = r.audio()
    assert wav.rate == RATE
    s = wav.samples
    sounding = [i for i, v in enumerate(s) if v]
    assert sounding, 'no sound at all'
    first, last = sounding[0], sounding[-1]
    assert (len(sounding), last - first + 1) == (4800, 4800), f'sounding from {first} to {last}'
    rises = sum(1 for i in range(first + 1, last + 1) if s[i - 1] <= 0 < s[i])
    assert rises == 99, 'rising edges in 100 ms (1000 Hz has 99 after the first)'

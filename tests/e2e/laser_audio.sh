#!/usr/bin/env bash
# The sound of a shot, as --record-audio hears it. On the initial position player 1's
# king (4, 0) fires left: the queen lets the beam pass, the bishop on (2, 0) faces it and
# splits it upwards off the board and downwards onto player 1's own pawn on (2, 1), which
# it strikes from behind: one piece destroyed, credited to player 2. So the shot sounds
# 450 tones of 1 ms rising from 1000 Hz by 20 Hz, then 120 debris tones of 5 ms, each a
# multiple of 100 Hz from 100 to 1400 Hz, the second 60 repeating the first. With the
# beeper off (Alt+B) the same shot sounds nothing and takes no time.
# The sound card is left out, so the speaker is all the recording holds.
source "$(dirname "$0")/lib/common.bash" "$1" "$2"

START="key Space ; key Down ; key Down ; key Enter"   # intro key, then "Lets Play"
END="key Alt+Q ; key x ; key Alt+Q"

# wav_holds_one_shot: the recording is silent up to the shot, then holds its tones.
wav_holds_one_shot() {
  python3 - "$WORK/$CASE/audio.wav" <<'PY' || fail "the shot's tones"
import array, sys, wave
w = wave.open(sys.argv[1])
assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 2, 48000)
s = array.array('h', w.readframes(w.getnframes()))
on = [i for i, v in enumerate(s) if v]
assert on, "no sound at all"
first = on[0]
LASER, DEBRIS = 450 * 48, 120 * 240
sounding = on[-1] - first + 1
assert sounding == LASER + DEBRIS and len(on) == sounding, \
    "sounding %d samples (%d of them not silent), expected %d" % (sounding, len(on), LASER + DEBRIS)

def changes(block):  # sign changes between neighbouring samples of one block
    return sum(1 for a, b in zip(block, block[1:]) if (a > 0) != (b > 0))

# 1-ms tones: each starts on its rise (the tone before it was switched off), so sample i
# of the block is high while i f / 48000 has a fractional part below one half, and the 48
# samples change sign once for every half period up to sample 47: floor(94 f / 48000)
# times. f is what the timer makes of 1000 + 20 k: 1193180 / (1193180 // (1000 + 20 k)).
for k in range(450):
    block = s[first + 48 * k:first + 48 * (k + 1)]
    f = 1193180 / (1193180 // (1000 + 20 * k))
    want = int(94 * f / 48000)
    assert block[0] > 0, "1-ms tone %d does not start a new tone" % k
    assert changes(block) == want, \
        "1-ms tone %d: %d sign changes, %d expected for %.1f Hz" % (k, changes(block), want, f)

# 5-ms tones: C x 100 Hz runs C half-periods of 240 / C samples through a block of 240;
# a run of samples wholly inside the block shows which C it can be.
def colours(block):
    edges = [i for i in range(1, len(block)) if (block[i - 1] > 0) != (block[i] > 0)]
    runs = [b - a for a, b in zip(edges, edges[1:])]
    return {c for c in range(1, 15) if all(abs(r - 240 / c) <= 1 for r in runs)
            and abs(len(edges) - c) <= 1}
tones = [colours(s[first + LASER + 240 * m:first + LASER + 240 * (m + 1)]) for m in range(120)]
for m, c in enumerate(tones):
    assert c, "5-ms tone %d is no multiple of 100 Hz from 100 to 1400" % m
for m in range(60):
    assert tones[m] & tones[m + 60], "5-ms tone %d and %d differ" % (m, m + 60)
assert len({min(c) for c in tones}) > 3, "the debris tones hardly vary"
PY
}

# wav_silent: not one sample sounds.
wav_silent() {
  python3 - "$WORK/$CASE/audio.wav" <<'PY' || fail "the recording is not silent"
import array, sys, wave
w = wave.open(sys.argv[1])
assert not any(array.array('h', w.readframes(w.getnframes())))
PY
}

# frames: the recording's length in samples, which is the program's own time at its end.
frames() { python3 -c 'import sys, wave; print(wave.open(sys.argv[1]).getnframes())' "$WORK/$1/audio.wav"; }

# The debris tones from the recording of case $1.
debris() {
  python3 - "$WORK/$1/audio.wav" <<'PY'
import array, hashlib, sys, wave
w = wave.open(sys.argv[1])
s = array.array('h', w.readframes(w.getnframes()))
first = next(i for i, v in enumerate(s) if v)
print(hashlib.sha1(s[first + 450 * 48:first + 450 * 48 + 120 * 240].tobytes()).hexdigest())
PY
}

run_case shot "$START ; key F ; state after ; $END" --no-soundcard
status 0
state_is after 's["kills"]==[[0]*6,[1,0,0,0,0,0]] and s["board"][2][1]["piece"]==0'
wav_holds_one_shot

# The machine starts at the same time of day in every headless run: the same debris.
run_case again "$START ; key F ; $END" --no-soundcard
cmp -s "$WORK/shot/audio.wav" "$WORK/again/audio.wav" || fail "two runs of one shot sound different"

# A second later the time of day seeds other debris.
run_case later "$START ; wait 1000 ; key F ; $END" --no-soundcard
wav_holds_one_shot
[[ "$(debris later)" != "$(debris shot)" ]] || fail "the debris ignores the time of day"

run_case quiet "$START ; key Alt+B ; state off ; key F ; state after ; $END" --no-soundcard
status 0
state_is off 'not s["soundon"]'
state_is after 's["kills"]==[[0]*6,[1,0,0,0,0,0]] and s["currentplayer"]==2'
wav_silent
run_case quiet-no-shot "$START ; key Alt+B ; $END" --no-soundcard
[[ "$(frames quiet)" == "$(frames quiet-no-shot)" ]] ||
  fail "with the beeper off the shot took time: $(frames quiet) samples, not $(frames quiet-no-shot)"

finish

#!/usr/bin/env bash
# Beeps are real tones: Esc in the new-game menu beeps, and --record-audio holds exactly
# 4800 samples (100 ms at 48000 Hz) of a 1000 Hz square wave (no sound card: no music).
# Usage: beep_audio.sh BINARY RUNDIR
set -euo pipefail
binary=$(realpath "$1"); rundir=$(realpath "$2")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$rundir"/. "$work"/; cd "$work"

printf 'key Enter\nwait 50\nkey Esc\nwait 50\nkey Alt+Q\n' > beep.txt
"$binary" --headless --no-soundcard --script beep.txt --snap-dir out --record-audio out/beep.wav

python3 - out/beep.wav <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (1, 2, 48000), "format"
s = struct.unpack("<%dh" % w.getnframes(), w.readframes(w.getnframes()))
on = [i for i, v in enumerate(s) if v != 0]
assert on, "no sound at all"
first, last = on[0], on[-1]
assert len(on) == 4800 and last - first + 1 == 4800, "sounding %d samples from %d to %d" % (len(on), first, last)
rises = sum(1 for i in range(first + 1, last + 1) if s[i - 1] <= 0 < s[i])
assert rises == 99, "%d rising edges in 100 ms (1000 Hz has 99 after the first)" % rises
print("1 passed, 0 failed")
PY

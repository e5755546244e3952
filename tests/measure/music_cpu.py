"""Processor use of the program while the intro plays its music (VGA: the title picture is
shown and the FM music plays until a key), in a real window under Xvfb, with the real audio
path (SDL_AUDIODRIVER=dummy unless set: paced in real time, the callback renders speaker
and FM chip as on a sound device). Over SECONDS of music: the share of one core for the
whole process, for the main thread alone (/proc/PID/task/PID/stat), and for every other
thread that used any, from the user and system ticks in /proc.

The program also records its sound (--record-audio; the file is written at the end of the
run, so it costs nothing while measuring), and the recording is checked afterwards: the
share of 100 ms stretches of the measured window in which music is heard. The run ends the
ordinary way, Alt+Q in the menu typed into the focused window; a program that does not end
so fails the measurement.

Usage: music_cpu.py BINARY RUNDIR [SECONDS]"""
import os
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'e2e'))

from support import paths  # noqa: E402
from support.game import copy_installation  # noqa: E402
from support.wav import Wav  # noqa: E402
from support.window import Window  # noqa: E402
from support.window_helpers import TICKS_PER_SECOND, ticks  # noqa: E402


def threads(pid):
    """{thread id: (its name, its ticks)} of process `pid`."""
    found = {}
    for tid in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{tid}/comm') as f:
                name = f.read().strip()
        except OSError:
            name = '?'
        used = ticks(pid, int(tid))
        if used is not None:
            found[int(tid)] = (name, used)
    return found


def main(binary, rundir, seconds=5.0):
    paths.configure(binary, rundir)
    with tempfile.TemporaryDirectory() as scratch, Window(Path(scratch)) as x:
        work = Path(scratch)
        game = copy_installation(work / 'run')
        start = time.time()
        program = x.start('--record-audio', work / 'music.wav', cwd=game,
                          stdout=sys.stdout, stderr=sys.stderr)
        # Start-up, the credits screens and the picture: the music is playing by then.
        time.sleep(max(0.0, start + 3 - time.time()))
        pid = program.pid
        before, whole_before, measured_from = threads(pid), ticks(pid), time.time()
        time.sleep(seconds)
        whole_after, measured_to, after = ticks(pid), time.time(), threads(pid)

        span = measured_to - measured_from

        def share(used):
            return f'{100 * used / TICKS_PER_SECOND / span:.1f}%'
        print(f'intro music, {span:.2f} s, {TICKS_PER_SECOND} ticks a second, '
              f'SDL_AUDIODRIVER={x.env["SDL_AUDIODRIVER"]}:')
        print(f'  whole process:  {share(whole_after - whole_before)} of one core')
        print(f'  main thread:    {share(after[pid][1] - before[pid][1])} of one core')
        idle = 0
        for tid, (name, used_before) in before.items():
            if tid == pid or tid not in after:
                continue
            used = after[tid][1] - used_before
            if used == 0:
                idle += 1
            else:
                print(f'  thread {name} ({tid}): {share(used)} of one core')
        # (Flushed: the program's farewell goes to the same output.)
        print(f'  and {idle} more threads without a tick', flush=True)

        # The ordinary end, so that the recording is written: a key ends the intro, Alt+Q
        # leaves the menu.
        x.key('Return')
        time.sleep(1)
        x.key('alt+q')
        end = time.monotonic() + 5
        while program.poll() is None and time.monotonic() < end:
            time.sleep(0.1)
        if program.poll() is None:
            program.kill()
            program.wait()
            print('  FAIL: the program did not end by Alt+Q; the recording is not there to check')
            return 1

        # The machine clock starts with the process, a few milliseconds after `start`.
        recording = Wav.read(work / 'music.wav')
        heard, stretches = recording.stretches_heard(measured_from - start, measured_to - start)
        print(f'  music heard in {heard} of {stretches} stretches of 100 ms of that window'
              ' (from the program\'s own recording)')
    return 0


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.rsplit('\n', 1)[-1])
    sys.exit(main(sys.argv[1], sys.argv[2], *map(float, sys.argv[3:])))

"""Resident memory over a long scripted game: SHOTS laser shots with the beeper on (the kings
turned first so that every beam leaves the board at once and the game goes on). Headless:
the peak for a tenth of the shots and for all of them, with the audio recorded. In a real
window under Xvfb (real time, about half a second a shot): the resident size every 20 s.
Goal: flat after the first minute.

Usage: long_game_memory.py BINARY RUNDIR [SHOTS]"""
import ctypes
import os
import subprocess
import sys
import tempfile
import time
import wave
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'e2e'))

from support import paths  # noqa: E402
from support.board import go  # noqa: E402
from support.game import copy_installation, script_lines  # noqa: E402
from support.road import QUIT_GAME, START  # noqa: E402
from support.window import Window  # noqa: E402


def script(shots):
    """The game with `shots` shots, then quit: player 1's king (4, 0) turned once, player
    2's (4, 7) three times, then the shots."""
    return script_lines([START, go(4, 0), 'key r ; key a ; key a',
                         go(4, 7), 'key r ; key r ; key r ; key a ; key a',
                         *['key f'] * shots, QUIT_GAME])


# ptrace(2), to see the program's high-water mark as it exits, before its memory goes.
_libc = ctypes.CDLL(None, use_errno=True)
_libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]
PTRACE_CONT, PTRACE_SEIZE, PTRACE_O_TRACEEXIT, PTRACE_EVENT_EXIT = 7, 0x4206, 0x40, 6


def peak_resident(command, cwd):
    """'N KiB peak': the peak resident size of one headless run: its high-water mark (VmHWM) when
    it exits. Not the usage wait4 reports: a child's peak there counts the size of this
    process, which the child was a copy of until its exec, and this process is bigger than
    the program. Where this process may not trace its child, the mark is polled while the
    program runs, and what its last moments add is missed."""
    program = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL)
    if _libc.ptrace(PTRACE_SEIZE, program.pid, None, PTRACE_O_TRACEEXIT) != 0:
        peak = 0
        while program.poll() is None:
            peak = max(peak, int(status_field(program.pid, 'VmHWM') or 0))
            time.sleep(0.002)
        return f'{peak} KiB peak (polled: no ptrace)'
    peak = None
    while True:
        _, status = os.waitpid(program.pid, 0)
        if not os.WIFSTOPPED(status):
            program.returncode = os.waitstatus_to_exitcode(status)
            return f'{peak} KiB peak'
        event, stop_signal = status >> 16, os.WSTOPSIG(status)
        if event == PTRACE_EVENT_EXIT:
            peak = int(status_field(program.pid, 'VmHWM'))
        # Stops of the tracing go on as they were; signals are delivered.
        _libc.ptrace(PTRACE_CONT, program.pid, None, 0 if event else stop_signal)


def status_field(pid, name):
    """A field of /proc/PID/status (the sizes are in KiB); None once the process is gone."""
    try:
        with open(f'/proc/{pid}/status') as f:
            return next((line.split()[1] for line in f if line.startswith(name + ':')), None)
    except OSError:
        return None


def main(binary, rundir, shots=500):
    paths.configure(binary, rundir)
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        game = copy_installation(work / 'run')
        (game / 'short.txt').write_text(''.join(line + '\n' for line in script(shots // 10)))
        (game / 'long.txt').write_text(''.join(line + '\n' for line in script(shots)))
        for name, count in (('short.txt', shots // 10), ('long.txt', shots)):
            command = [paths.BINARY, '--headless', '--script', name, '--record-audio', 'a.wav']
            peak = peak_resident(command, game)
            print(f'headless, {count} shots: {peak}', flush=True)
        with wave.open(str(game / 'a.wav')) as recording:
            print(f'  (recorded {round(recording.getnframes() / 48000)} s of audio)', flush=True)

        with Window(work) as x:
            start = time.monotonic()
            program = x.start('--script', 'long.txt', cwd=game, stdout=sys.stdout, stderr=sys.stderr)
            while program.poll() is None:
                rss = status_field(program.pid, 'VmRSS')
                if rss is not None:
                    print(f'window, {int(time.monotonic() - start)} s: {rss} KiB resident', flush=True)
                try:
                    program.wait(20)
                except subprocess.TimeoutExpired:
                    pass
            print(f'window run ended with status {program.returncode}')
    return 0


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.rsplit('\n', 1)[-1])
    sys.exit(main(sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])))

"""What the window and DOS shell checks and the window measurements share besides Window
itself: a run of the program to its end on a Window's display, the processor ticks of a
process or one of its threads (/proc), whether a snapshot is a PNG file at all, and headless
runs that visit the DOS shell (its environment, its notice, what it must not leave)."""
import os
import subprocess
import time

from . import game, paths, road

TICKS_PER_SECOND = os.sysconf('SC_CLK_TCK')
PNG_SIGNATURE = b'\x89PNG\r\n\x1a\n'


def run_in_window(x, cwd, *options, timeout=60):
    """The program started with `options` on the display of Window `x` and left to end by
    itself (a script or --timeout ends it; nothing is typed from outside, so xdotool is not
    needed). Returns the CompletedProcess (output captured) and the seconds it took."""
    start = time.monotonic()
    done = subprocess.run([str(paths.BINARY), *map(str, options)], cwd=cwd, env=x.env,
                          capture_output=True, timeout=timeout + 30)
    return done, time.monotonic() - start


def ticks(pid, tid=None):
    """User and system clock ticks of process `pid` (of its thread `tid` when given);
    None once it is gone."""
    path = f'/proc/{pid}/stat' if tid is None else f'/proc/{pid}/task/{tid}/stat'
    try:
        with open(path) as f:
            stat = f.read()
    except OSError:
        return None
    # The fields after the command name, which is in parentheses and may hold blanks.
    fields = stat[stat.rindex(')') + 2:].split()
    return int(fields[11]) + int(fields[12])


def main_thread_share(pid, seconds):
    """The share of one core, in per cent, that the main thread of `pid` uses over the next
    `seconds`; None when the process ends before."""
    before = ticks(pid, pid)
    time.sleep(seconds)
    after = ticks(pid, pid)
    if before is None or after is None:
        return None
    return (after - before) * 100 / (TICKS_PER_SECOND * seconds)


def is_png(path):
    return path.is_file() and path.read_bytes()[:8] == PNG_SIGNATURE


# The DOS shell's notice above the shell's first prompt, rows 1 to 6 (blanks at the ends
# left out).
BANNER = {
    1: 'Lumenjoust Dos Shell...',
    2: '   Type "EXIT" to return to Lumenjoust',
    3: '',
    4: '',
    5: 'NOTICE:  The cursor change is there as a reminder that you are in the',
    6: '         Lumenjoust Dos Shell mode...',
}


def shell_env(work, shell='/bin/sh', **variables):
    """The environment of a run that visits the DOS shell: `shell` as $SHELL (none when
    None), a plain locale, the prompt '$ ' and a TMPDIR of the test's own (work/tmp), where
    the shell's scratch directory goes. sh reads its start-up file (ENV) from work: one
    that sets the prompt again, as a bash between here and the program (a wrapper script)
    drops PS1 from the environment."""
    tmp = work / 'tmp'
    tmp.mkdir(exist_ok=True)
    (work / 'shrc').write_text("PS1='$ '\n")
    env = {k: v for k, v in os.environ.items() if k != 'SHELL'}
    env.update(PS1='$ ', ENV=str(work / 'shrc'), LC_ALL='C', TMPDIR=str(tmp), **variables)
    if shell is not None:
        env['SHELL'] = shell
    return env


def run_shell(work, script, shell='/bin/sh', variables=None, **options):
    """A headless run from power-on to a new game, then `script` (commands separated by " ; ",
    or a list of such strings), with the environment of shell_env; `options` go to game.run.
    Nothing of the shell's session may be left in TMPDIR once the program has ended."""
    env = shell_env(work, shell, **(variables or {}))
    r = game.run(work, [road.START, script] if isinstance(script, str) else [road.START, *script],
                 env=env, **options)
    left = sorted(p.name for p in (work / 'tmp').iterdir())
    assert not left, f"the shell's scratch directory was left behind: {left} (status {r.status})"
    return r

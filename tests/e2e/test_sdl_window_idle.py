"""The window host without a script: while the program waits for the player its main thread
sleeps instead of spinning, and --timeout ends it in order; the window closes with the
program, but its last text screen stays in the terminal."""
import subprocess
import time


from support import paths
from support.game import copy_installation
from support.window_helpers import is_png, main_thread_share, run_in_window


def test_the_program_sleeps_while_it_waits_for_the_player(work, xserver):
    """No script: the program shows its screens and waits. A wait that spins takes a whole
    core; the renderer's own threads are left out (under Xvfb they draw in software)."""
    game = copy_installation(work / 'run')
    with open(work / 'stderr', 'wb') as stderr:
        program = subprocess.Popen([str(paths.BINARY), '--timeout', '6', '--scale', '1',
                                    '--snap-dir', str(work / 'snaps')], cwd=game, env=xserver.env,
                                   stdout=subprocess.DEVNULL, stderr=stderr)
        time.sleep(2)
        share = main_thread_share(program.pid, 2)
        ended_early = program.poll() is not None  # (a process not yet waited for keeps its ticks)
        status = program.wait(30)
    assert share is not None and not ended_early, \
        f'the program ended before it could be watched waiting (status {status})'
    print(f'main thread while waiting: {share:.0f}% of a core')
    assert share <= 50, 'the program spins while it waits'
    assert status == 124, 'the unscripted run should have been stopped by --timeout'
    # The time limit ends the run as any other end does: at the program's next wait, with
    # the end-of-run files written.
    assert is_png(work / 'snaps' / 'exit.png'), 'the timed-out run did not end in order'


def test_the_last_text_screen_stays_in_the_terminal(work, xserver):
    """Started where no data files are: the missing-file notice is on standard output,
    the blanks at the ends of its lines and the empty rows below it left out, once the
    window that kept it has been closed by a key."""
    (work / 'nothing').mkdir()
    program = subprocess.Popen([str(paths.BINARY), '--timeout', '20', '--scale', '1'], cwd=work / 'nothing',
                               env=xserver.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    xserver.window = xserver.find('^Lumenjoust')
    time.sleep(2.5)
    xserver.key('space')
    stdout, stderr = program.communicate(timeout=30)
    done = subprocess.CompletedProcess(program.args, program.returncode, stdout, stderr)
    assert done.returncode == 0, done.stderr.decode(errors='replace')
    assert done.stdout.decode() == (
        'Lumenjoust can not find LUMHELP.DAT in the current directory...\n'
        '\n'
        'TRY THIS:\n'
        '     Try re-installing Lumenjoust and confirming that all appropriate files are\n'
        "     in it's directory.\n")

"""The processes whose command line holds a mark: the tests mark the commands they start
in the game's shell, so that what is left of them can be found (and cleaned up)."""
import os
import signal
import time


def marked(mark):
    """(pid, command line) of every process whose command line holds `mark`."""
    found = []
    for pid in filter(str.isdigit, os.listdir('/proc')):
        if int(pid) == os.getpid():
            continue
        try:
            with open(f'/proc/{pid}/cmdline', 'rb') as f:
                line = f.read()
        except OSError:
            continue
        if mark.encode() in line:
            found.append((int(pid), line.replace(b'\0', b' ').decode(errors='replace')))
    return found


def left_behind(mark, within=5.0):
    """The marked processes still there after `within` seconds (killed then); [] when
    they are all gone in time."""
    end = time.monotonic() + within
    while time.monotonic() < end:
        if not marked(mark):
            return []
        time.sleep(0.1)
    found = marked(mark)
    for pid, _ in found:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    return found

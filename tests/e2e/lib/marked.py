"""marked.py MARK [kill]: lists the processes whose command line holds MARK (and with
`kill`, kills them); exits 1 when there are none. The tests mark the commands they start
in the game's shell, so that what is left of them can be found (and cleaned up)."""
import os
import signal
import sys

mark = sys.argv[1].encode()
found = []
for pid in filter(str.isdigit, os.listdir('/proc')):
    if int(pid) == os.getpid():
        continue
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as f:
            line = f.read()
    except OSError:
        continue
    if mark in line:
        found.append(pid)
        print(pid, line.replace(b'\0', b' ').decode(errors='replace'))
        if sys.argv[2:] == ['kill']:
            try:
                os.kill(int(pid), signal.SIGKILL)
            except OSError:
                pass
sys.exit(0 if found else 1)

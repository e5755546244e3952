"""The program in its real window, under a virtual X server (Xvfb): keys and clicks as a
player makes them (XTEST, into the focused window), the window's close button, screenshots.

    with Window(work) as x:
        program = x.start('--scale', '1', cwd=game)
        x.key('Return'); x.close(); program.wait(10)
"""
import os
import shutil
import subprocess
import time

from . import paths
from .close_window import close_window


def available(*tools):
    """Whether Xvfb, xdotool and the named tools are installed."""
    return all(shutil.which(t) for t in ('Xvfb', 'xdotool') + tools)


class Window:
    def __init__(self, work, size='1280x1024x24'):
        self.work = work
        self.size = size
        self.server = None
        self.env = None
        self.window = None

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', self.size,
                                        '-nolisten', 'tcp'], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        self.env = dict(os.environ, DISPLAY=f':{display}', SDL_AUDIODRIVER=os.environ.get('SDL_AUDIODRIVER', 'dummy'))
        self.env.pop('XAUTHORITY', None)
        # The window system's libraries leave memory behind at exit that is not ours.
        self.env['ASAN_OPTIONS'] = 'detect_leaks=0' + (':' + os.environ['ASAN_OPTIONS'] if 'ASAN_OPTIONS' in os.environ else '')
        return self

    def __exit__(self, *exc):
        if self.server:
            self.server.terminate()
            self.server.wait(10)

    def start(self, *options, cwd, binary=None, env=None, stdout=None, stderr=None):
        """Starts the program in the window; returns its Popen once its window is there."""
        program = subprocess.Popen([str(binary or paths.BINARY), *map(str, options)], cwd=cwd,
                                   env=dict(self.env, **(env or {})),
                                   stdout=stdout or subprocess.DEVNULL, stderr=stderr or subprocess.DEVNULL)
        self.window = self.find('^Lumenjoust$')
        return program

    def xdotool(self, *args, check=True):
        return subprocess.run(['xdotool', *map(str, args)], env=self.env, capture_output=True,
                              text=True, check=check).stdout

    def find(self, title, timeout=20):
        """The first window whose title matches `title`, once there is one."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = self.xdotool('search', '--name', title, check=False).split()
            if found:
                return found[0]
            time.sleep(0.05)
        raise AssertionError(f'no window named {title!r} came up')

    def focus(self):
        self.xdotool('windowfocus', '--sync', self.window)

    def key(self, *keys, delay=None):
        """Keys as typed on the keyboard into the program's window (focused first)."""
        self.focus()
        self.xdotool('key', *(['--delay', delay] if delay is not None else []), *keys)

    def type(self, text, delay=40):
        self.focus()
        self.xdotool('type', '--delay', delay, text)

    def click(self, x, y, button=1):
        self.xdotool('mousemove', '--window', self.window, x, y)
        self.xdotool('click', button)

    def close(self):
        """The window's close button (what a window manager sends)."""
        close_window(self.env['DISPLAY'], int(self.window))

    def screenshot(self, path):
        subprocess.run(['import', '-window', self.window, str(path)], env=self.env, check=True)
        return path

"""Running the program headless with a script, in a fresh copy of the installation set,
and what a run leaves: its status, its output, its snapshots and its sound."""
import shutil
import subprocess
from pathlib import Path

from . import paths
from .snapshots import Snapshots
from .wav import Wav


def script_lines(script):
    """The commands of a script: a string of commands separated by " ; ", or a list of such
    strings."""
    parts = [script] if isinstance(script, str) else list(script)
    return [command.strip() for part in parts for command in part.split(' ; ') if command.strip()]


class Run(Snapshots):
    """A finished run: `status`, `stdout`, `stderr`, the game directory it ran in (`game`)
    and, through Snapshots, what it wrote to its snapshot directory."""

    def __init__(self, directory, status, stdout, stderr):
        super().__init__(directory / 'snaps')
        self.directory = directory
        self.game = directory / 'run'
        self.status = status
        self.stdout = stdout
        self.stderr = stderr

    def audio(self):
        return Wav.read(self.directory / 'audio.wav')

    def file(self, name):
        return (self.game / name).read_bytes()


def copy_installation(target, remove=()):
    """A copy of the installation set at `target`, less the files named in `remove`."""
    shutil.copytree(paths.RUNDIR, target, symlinks=True)
    for name in remove:
        (target / name).unlink(missing_ok=True)
    return target


class Started:
    """A run going on in the background: `process` (its Popen); `finish()` waits for its end
    and returns the Run."""

    def __init__(self, directory, process, timeout, snaps):
        self.directory, self.process, self.timeout, self.snaps = directory, process, timeout, snaps

    def finish(self):
        stdout, stderr = self.process.communicate(timeout=self.timeout + 30)
        result = Run(self.directory, self.process.returncode, stdout.decode(errors='replace'),
                     stderr.decode(errors='replace'))
        result.snaps = self.snaps
        return result


def start(work, script, *options, name='run', remove=(), setup=None, env=None, timeout=30,
          record_audio=True, game=None, snap_dir=None):
    """Starts the program on `script` in a copy of the installation set (less `remove`, then
    `setup(game_directory)`), with --headless, --timeout, --snap-dir, --record-audio (unless
    `record_audio` is false) and `options`. `game` runs it in that directory instead of a
    fresh copy. Returns it Started."""
    directory = Path(work) / name
    directory.mkdir(parents=True)
    if game is None:
        game = copy_installation(directory / 'run', remove)
        if setup:
            setup(game)
    elif game != directory / 'run':
        (directory / 'run').symlink_to(game)
    snaps = Path(snap_dir) if snap_dir else directory / 'snaps'
    snaps.mkdir(parents=True, exist_ok=True)
    script_file = directory / 'script'
    script_file.write_text(''.join(line + '\n' for line in script_lines(script)))
    command = [str(paths.BINARY), '--headless', '--timeout', str(timeout), '--script', str(script_file),
               '--snap-dir', str(snaps)]
    if record_audio:
        command += ['--record-audio', str(directory / 'audio.wav')]
    command += [str(o) for o in options]
    process = subprocess.Popen(command, cwd=game, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return Started(directory, process, timeout, snaps)


def run(work, script, *options, **settings):
    """Runs the program as `start` does and returns the Run when it has ended."""
    return start(work, script, *options, **settings).finish()

"""Where the program under test and its installation set are (set by conftest.py)."""
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[3]  # the project's tree
BINARY = None  # the program
RUNDIR = None  # its installation set
BUILD = None   # the build directory that holds them both


def configure(binary, rundir):
    global BINARY, RUNDIR, BUILD
    BINARY = Path(binary).resolve()
    RUNDIR = Path(rundir).resolve()
    BUILD = BINARY.parent

"""The end-to-end checks: pytest modules that drive the real program through its harness
(see support/). CTest runs each module on its own:

    python3 -m pytest tests/e2e/test_NAME.py --binary build/lumenjoust --rundir build/run

A module whose checks all pass but some were skipped (a tool missing on this machine, a
read-only mount that cannot be made) ends with status 77, which CTest counts as skipped:
a skip is never a pass."""
import pytest

from support import paths, window

SKIPPED = 77


def pytest_addoption(parser):
    parser.addoption('--binary', required=True, help='the program to drive')
    parser.addoption('--rundir', required=True, help='its installation set')


def pytest_configure(config):
    paths.configure(config.getoption('--binary'), config.getoption('--rundir'))


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin('terminalreporter')
    if exitstatus == 0 and reporter is not None and reporter.stats.get('skipped'):
        session.exitstatus = SKIPPED


@pytest.fixture
def work(tmp_path):
    """A directory of the test's own, removed afterwards by pytest."""
    return tmp_path


@pytest.fixture
def xserver(work):
    """A virtual X server of the test's own, for the program's window (support.window); the
    test is skipped where Xvfb or xdotool is not installed."""
    if not window.available():
        pytest.skip('Xvfb or xdotool is not installed, so the window cannot be tried here')
    with window.Window(work) as x:
        yield x

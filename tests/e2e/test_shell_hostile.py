"""The DOS shell's terminal survives anything a program in it prints: a shell of ours prints
each hostile output of the table (support/hostile_outputs.py: control sequences the
terminal library cannot take as they are, cut UTF-8, endless strings, random bytes, and
what the fuzz target found in the library) and exits; every time the game comes back to
the board with the game as it was, and the program ends normally. One run visits the shell
once for each of its share of the cases, in a few runs side by side."""
from concurrent.futures import ThreadPoolExecutor

import pytest

from support.files import same_game
from support.hostile_outputs import hostile_outputs, write_parts
from support.road import QUIT_GAME
from support.window_helpers import run_shell

NAMES = sorted(hostile_outputs())
RUNS = 4

# The shell: the next case of its run's list, part by part, apart enough to be read apart.
HOSTILE_SHELL = '''#!/bin/sh
n=$(($(cat "$HOSTILE_NEXT") + 1))
echo $n >"$HOSTILE_NEXT"
name=$(sed -n "${n}p" "$HOSTILE_LIST")
part=1
while [ -f "$HOSTILE_OUTPUTS/$name.$part" ]; do
  cat "$HOSTILE_OUTPUTS/$name.$part"
  sleep 0.01
  part=$((part + 1))
done
'''


@pytest.fixture(scope='module')
def shares(tmp_path_factory):
    """The runs, side by side, each with every RUNS-th case: {case name: its run}."""
    work = tmp_path_factory.mktemp('hostile')
    write_parts(work / 'outputs')
    shell = work / 'hostile-shell'
    shell.write_text(HOSTILE_SHELL)
    shell.chmod(0o755)

    def share(number):
        names = NAMES[number::RUNS]
        directory = work / f'share-{number}'
        directory.mkdir()
        (directory / 'list').write_text(''.join(name + '\n' for name in names))
        (directory / 'next').write_text('0\n')
        visits = ' ; '.join(f'key Alt+C ; state after-{name}' for name in names)
        variables = dict(HOSTILE_NEXT=str(directory / 'next'), HOSTILE_LIST=str(directory / 'list'),
                         HOSTILE_OUTPUTS=str(work / 'outputs'))
        run = run_shell(directory, ['key Up ; state before', visits, QUIT_GAME], shell=str(shell),
                        variables=variables, timeout=100)
        return {name: run for name in names}

    with ThreadPoolExecutor(RUNS) as pool:
        return {name: run for runs in pool.map(share, range(RUNS)) for name, run in runs.items()}


def test_the_table_holds_more_than_forty_outputs():
    assert len(NAMES) > 40


@pytest.mark.parametrize('name', NAMES)
def test_the_game_comes_back_from_the_shell(shares, name):
    r = shares[name]
    assert r.status == 0, r.stderr[:300]
    assert r.has(f'after-{name}', 'json'), 'the program did not come back from the shell'
    assert r.state(f'after-{name}')['screen'] == 'graphics'
    assert same_game(r.state('before'), r.state(f'after-{name}'))

"""Random scripts of a person against the computer, measured (not tested): RUNS headless
runs, each a fresh copy of the installation set, the computer as player 1 or 2 at a random
level on a random adapter, the person's script a random mix of keys, clicks and held
buttons, names, saves and loads, the editor, the play menu and the shell. Every run must
end by itself (0), by running out of script (3) or with script left over (4); a run that
reaches the time limit (124) is a seat or a screen that never gives the input back, and
its script is kept for a look.

Usage: computer_soak.py BINARY RUNDIR [RUNS [SEED]]"""
import collections
import concurrent.futures
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile

ADAPTERS = ['vga', 'ega', 'ega64', 'egamono', 'cga', 'mcga', 'att400', 'ibm8514', 'herc', 'pc3270']
GAME_KEYS = ['Up', 'Down', 'Left', 'Right', 'Home', 'End', 'PgUp', 'PgDn', 'A', 'a', 'R', 'r', 'F', 'f',
             'U', 'Esc', 'Enter', 'Space', '7', '8', '9', '2', 'x', 'y', 'n', 'F1', ';']
MENU_KEYS = ['Alt+E', 'Alt+S', 'Alt+L', 'F1', 'Alt+E']
LIMIT_S = 90


def random_script(r):
    lines = ['key Esc', 'key Esc', 'key Esc']
    if r.random() < 0.5:
        lines += ['wait 3000', 'key Enter', f'type {name(r)}', 'key Esc']
    lines += ['key Space', 'key Down', 'key Down', 'key Enter']
    held = set()
    for _ in range(r.randint(40, 400)):
        roll = r.random()
        if roll < 0.55:
            lines.append(f'key {r.choice(GAME_KEYS)}')
        elif roll < 0.615:
            lines.append(f'key {r.choice(MENU_KEYS)}')
        elif roll < 0.62:
            lines.append('key Alt+Q')  # gives the game up; rare, or few runs would get far
        elif roll < 0.80:
            lines.append(f'click {r.choice(["left", "right", "both", "left"])} {r.randint(0, 639)} {r.randint(0, 349)}')
        elif roll < 0.85:
            button = r.choice(['left', 'right'])
            lines.append(f'{"release" if button in held else "press"} {button}')
            held ^= {button}
        elif roll < 0.88:
            lines.append(f'type {name(r)}')
        elif roll < 0.90:  # a visit to the shell, and back
            lines += ['key Alt+C', 'type exit', 'key Enter']
        elif roll < 0.92:
            lines.append(f'wait {r.randint(0, 2000)}')
        else:
            lines.append(f'key {r.choice(GAME_KEYS)} {r.randint(1, 9)} {r.choice(GAME_KEYS)}')
    return lines


def name(r):
    return ''.join(r.choice('ABCDEFGHJKMNPQRSTVWXYZ0123456789#') for _ in range(r.randint(1, 8)))


def one(binary, rundir, work, seed):
    r = random.Random(seed)
    options = ['--computer', str(r.choice([1, 2])), '--level', str(r.randint(1, 5)),
               '--adapter', r.choice(ADAPTERS)]
    if r.random() < 0.3:
        options.append('--no-soundcard')
    script = random_script(r)
    place = work / f'run{seed}'
    shutil.copytree(rundir, place)
    (place / 'soak.script').write_text('\n'.join(script) + '\n')
    env = dict(os.environ, SHELL='/bin/sh', HOME=str(place))
    try:
        done = subprocess.run([binary, '--headless', '--script', 'soak.script', '--timeout', str(LIMIT_S), *options],
                              cwd=place, env=env, capture_output=True, timeout=LIMIT_S + 30)
        status = done.returncode
        unused = re.search(rb'with (\d+) script command', done.stderr)
        used = len(script) - (int(unused.group(1)) if unused else 0)
    except subprocess.TimeoutExpired:
        status, used = 'killed', 0
    if status in (0, 3, 4):
        shutil.rmtree(place, ignore_errors=True)
    return seed, options, status, place, used / len(script)


def main():
    binary, rundir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    work = pathlib.Path(tempfile.mkdtemp(prefix='lumenjoust-soak-'))
    statuses = collections.Counter()
    stuck = []
    reached = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for seed, options, status, place, used in pool.map(lambda s: one(binary, rundir, work, s), range(first, first + runs)):
            statuses[status] += 1
            reached.append(used)
            if status not in (0, 3, 4):
                stuck.append((seed, options, status, place))
    print(f'{runs} random scripts against the computer: ' +
          ', '.join(f'status {s}: {n}' for s, n in sorted(statuses.items(), key=str)) +
          f'; on average {100 * sum(reached) / len(reached):.0f} % of a script was played')
    for seed, options, status, place in stuck:
        print(f'  seed {seed} {" ".join(options)}: status {status}, kept in {place}')
    if not stuck:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if stuck else 0


if __name__ == '__main__':
    sys.exit(main())

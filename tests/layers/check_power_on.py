"""Fails when a variable of the game is left out of its power-on.

Usage: check_power_on.py LIBGAME SRC_DIR. Every variable of static storage in the game's
library (what `nm` lists as data of an object of src/game/MODULE/FILE.cpp, but for
constants and a function's own buffers) must be named in the power-on function of its
file (a function whose name ends in POWERON), and GAMEPOWERON must call every file's
power-on: so the unit tests, which call GAMEPOWERON before each test, start every test on
the game as it is at program start. A variable the compiler kept in a register is not
listed: its value does not outlive the call that sets it.
"""
import pathlib
import re
import subprocess
import sys

POWERON = re.compile(r'^(?:static )?void (\w*POWERON)\(\) \{(.*?)^\}', re.M | re.S)
ONE_LINE_POWERON = re.compile(r'^(?:static )?void (\w*POWERON)\(\) \{(.*?)\}$', re.M)


def data_symbols(library):
    """{object name: set of variable names} of the library's data."""
    out = subprocess.run(['nm', '-C', '-A', '--defined-only', str(library)], capture_output=True,
                         text=True, check=True).stdout
    found = {}
    for line in out.splitlines():
        m = re.match(r'.*:(\w+)\.cpp\.o:[0-9a-f]* ([bBdD]) (.*)$', line)
        if not m:
            continue
        obj, name = m.group(1), m.group(3)
        if '()::' in name or 'guard variable' in name or name.startswith(('__', '.')):
            continue
        name = re.sub(r'\[abi:\w+\]$', '', name.split('::')[-1])
        found.setdefault(obj, set()).add(name)
    return found


def is_constant(source, name):
    return re.search(r'\bconst(?:expr)?\b[^;(]*\b' + name + r'\b\s*(\[|=|,|;|\{)', source) is not None


def poweron_bodies(source):
    bodies = {m.group(1): m.group(2) for m in POWERON.finditer(source)}
    bodies.update({m.group(1): m.group(2) for m in ONE_LINE_POWERON.finditer(source)})
    return bodies


def main():
    library, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    sources = {p.stem: p for p in (src / 'game').glob('*/*.cpp')}
    problems, functions, game = [], set(), None
    for obj, names in sorted(data_symbols(library).items()):
        path = sources.get(obj)
        if path is None:
            problems.append(f'{obj}.cpp.o: no source in src/game')
            continue
        text = path.read_text()
        names = {n for n in names if not is_constant(text, n)}
        if not names:
            continue
        bodies = poweron_bodies(text)
        if not bodies:
            problems.append(f'{path.relative_to(src)}: no power-on for {", ".join(sorted(names))}')
            continue
        body = ' '.join(bodies.values())
        functions.update(bodies)
        missing = sorted(n for n in names if not re.search(r'\b' + n + r'\b', body))
        if missing:
            problems.append(f'{path.relative_to(src)}: its power-on leaves out {", ".join(missing)}')
    for path in sources.values():
        bodies = poweron_bodies(path.read_text())
        if 'GAMEPOWERON' in bodies:
            game = bodies['GAMEPOWERON']
    if game is None:
        problems.append('no GAMEPOWERON in src/game')
    else:
        for f in sorted(functions - {'GAMEPOWERON'}):
            if not re.search(r'\b' + f + r'\(\)', game):
                problems.append(f'GAMEPOWERON does not call {f}')
    for p in problems:
        print(p)
    print(f'{len(problems)} gap(s) in the game\'s power-on' if problems else
          'power-on: every variable of the game is set back')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

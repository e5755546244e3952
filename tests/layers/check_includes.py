"""Fails when a source file includes against the direction of the layers.

Usage: check_includes.py SRC_DIR. The roads run one way: the game's modules (the folders
of game/, which include one another as "module/file.h") include only one another and the
emulated PC's runtime (never a host, never the harness, never the computer's engine or the
seats); nothing of pc/ includes the game, the engine, the seats or the harness; pc/machine,
the bottom of the PC, includes only itself; the engine includes only itself; the seats (a
player that is not the person at the keyboard) use the game, the engine, the link and the
machine, never a host or the harness; the link between two machines (net) includes only itself
and the engine. Prints every wrong include and exits 1 when there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def wrong(game, module, sub, target):
    """Why `target` may not be included from src/<module>/<sub>..., or None. `game`: the
    names of the game's modules."""
    top = target.split('/')[0]
    parts = target.split('/')
    if module == 'game':
        if top == 'game':
            return 'the game\'s modules include one another as "module/file.h"'
        if top == 'harness':
            return 'the game knows nothing of the harness'
        if top in ('engine', 'seat', 'net'):
            return 'the game knows nothing of the computer, other seats or the link'
        if top == 'pc' and len(parts) > 1 and parts[1] == 'host':
            return 'the game knows no host'
        if target.startswith('SDL') or target == 'SDL.h':
            return 'the game knows no window system'
    if module == 'pc':
        if top in game or top == 'game':
            return 'the PC knows nothing of the game'
        if top == 'harness':
            return 'the PC knows nothing of the harness'
        if top in ('engine', 'seat'):
            return 'the PC knows nothing of the computer or other seats'
        if sub == 'machine' and top == 'pc' and len(parts) > 1 and parts[1] != 'machine':
            return 'the machine includes only itself'
    if module == 'engine':
        if top in game or top in ('game', 'pc', 'harness', 'seat') or target.startswith('SDL'):
            return 'the engine includes only itself'
    if module == 'net':
        if top in game or top in ('game', 'pc', 'harness', 'seat') or target.startswith('SDL'):
            return 'the link includes only itself and the engine'
    if module == 'seat':
        if top == 'harness':
            return 'a seat knows nothing of the harness'
        if (top == 'pc' and len(parts) > 1 and parts[1] == 'host') or target.startswith('SDL'):
            return 'a seat knows no host'
    return None


def main():
    src = pathlib.Path(sys.argv[1])
    game = {d.name for d in (src / 'game').iterdir() if d.is_dir()}
    bad = 0
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.h', '.cpp'):
            continue
        rel = path.relative_to(src).parts
        module, sub = rel[0], rel[1] if len(rel) > 2 else ''
        for target in INCLUDE.findall(path.read_text(errors='replace')):
            why = wrong(game, module, sub, target)
            if why:
                print(f'{path.relative_to(src)}: includes {target}: {why}')
                bad += 1
    print(f'{bad} include(s) against the direction of the layers' if bad else 'layers: every include runs the right way')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())

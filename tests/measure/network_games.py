"""Games between two machines over loopback, measured (not tested): GAMES scripted games of
PLIES turns with equal state on both sides and the same exit.json; CUTS games whose link a
relay cuts after a random turn, with the time from the link coming back to the next turn;
the time a turn takes from the host's link to the joiner's board; and how long a silent
link takes to be noticed (goal 30 s).

Usage: network_games.py BINARY RUNDIR [GAMES [CUTS]]"""
import pathlib
import random
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / 'e2e'))

from support import paths  # noqa: E402


def main():
    binary, rundir = sys.argv[1], sys.argv[2]
    games = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    cuts = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    paths.configure(binary, rundir)
    from support import netgame
    from support.relay import TO_JOINER, Relay
    plies_count = 60
    work = pathlib.Path(tempfile.mkdtemp(prefix='lumenjoust-net-'))

    def play(name, seed, relay_options=None, seen=False):
        plies = netgame.engine_game(seed, plies_count)
        host, join = netgame.scripts(plies)
        if seen:  # the joiner notes the moment each of the host's turns is on its board
            join = [join[0]] + [f'state seen{k} ; {line}' for k, line in enumerate(join[1:-1])] + [join[-1]]
        port = netgame.free_port()
        relay = Relay(port, **relay_options) if relay_options is not None else None
        try:
            h, j = netgame.run_pair(work / name, host, join, port, join_port=relay.port if relay else None,
                                    timeout=120)
        finally:
            if relay:
                relay.close()
        same = (h.status == 0 and j.status == 0 and h.state('exit') == j.state('exit')
                and h.state('over')['board'] == j.state('over')['board'])
        return same, h, j, relay

    equal = 0
    started = time.monotonic()
    for g in range(games):
        same, h, j, _ = play(f'game{g}', 1000 + g)
        equal += same
        if not same:
            print(f'game {g}: not the same end (status {h.status}/{j.status})', h.stderr[-200:], j.stderr[-200:])
    print(f'{equal} of {games} games of {plies_count} turns over loopback ended with the same state on both sides '
          f'and the same exit.json ({time.monotonic() - started:.1f} s)')

    rng = random.Random(7)
    resumed, waits = 0, []
    for c in range(cuts):
        at = rng.randint(2, 50)
        same, h, j, relay = play(f'cut{c}', 2000 + c, {'cut_after': at, 'cut_for': 2.0})
        if same and relay.turn_after_back:
            resumed += 1
            waits.append(relay.turn_after_back - relay.back_at)
        else:
            print(f'cut {c} after turn {at}: status {h.status}/{j.status}', h.stderr[-200:], j.stderr[-200:])
    if waits:
        print(f'{resumed} of {cuts} games cut after a random turn went on in step; from the link coming back to '
              f'the next turn: median {sorted(waits)[len(waits) // 2]:.2f} s, worst {max(waits):.2f} s (goal 5 s)')

    # A turn from the host's link to the joiner's board: the relay's time of the frame
    # against the joiner's state file written when that turn is on its board.
    delays = []
    for g in range(5):
        same, h, j, relay = play(f'latency{g}', 3000 + g, {}, seen=True)
        host_turns = [t for d, t in relay.turn_times if d == TO_JOINER]
        for k, sent in enumerate(host_turns):
            seen = j.snaps / f'seen{k}.json'
            if seen.exists():
                delays.append(seen.stat().st_mtime - sent)
    if delays:
        # A file's time stamp is the kernel's coarse clock: up to a tick (4 ms) behind.
        delays.sort()
        print(f'a turn from the host\'s link to the joiner\'s board over loopback: at most '
              f'{1000 * delays[-1] + 4:.0f} ms for all {len(delays)} turns, the state files\' coarse time stamps '
              f'allowed for (goal 100 ms)')

    # A silent link: the relay passes nothing more after turn 10, the link stays open.
    plies = netgame.engine_game(4000, 20)
    host, join = netgame.scripts(plies)
    port = netgame.free_port()
    relay = Relay(port, silent_after=10)
    try:
        h, j = netgame.run_pair(work / 'silent', host, join, port, join_port=relay.port, timeout=60)
    finally:
        relay.close()
    ended = [run for run in (h, j) if 'no word from the other side for 30 s' in run.stderr]
    took = max(p.stat().st_mtime for p in (work / 'silent').rglob('exit.json')) - (
        time.time() - (time.monotonic() - relay.silent_at)) if relay.silent_at else -1
    print(f'a silent link: {len(ended)} of 2 sides ended the game with "no word for 30 s", '
          f'the last {took:.1f} s after the silence began (goal 30 s)')


if __name__ == '__main__':
    main()

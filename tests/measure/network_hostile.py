"""The link against hostile peers over loopback, measured (not tested), each figure on a line
of its own with its goal:

- a storm at a host's door: 200 idle connections from 127.0.0.1 and 50 guessers from
  127.0.0.2..51 at once: the host's share of a core over the storm, its most descriptors
  against before, and how long the invited joiner then takes to get in;
- a peer of ours that proved the code and then floods and never reads, on either side of a
  game that has started (our joiner at a real host, our host for a real joiner): pings,
  pongs, resumes and turns (the turn the other side has had already), each as fast as it
  can be sealed and at 120 KiB a second (the bound is 128 KiB in a second), for 30 s or
  until the program cuts the connection or ends the game, all side by side, each against a
  program of its own: the program's resident memory at the flood's start and at the end,
  and what it did;
- a burst of 64 MB of sealed pongs at a real host: the host's processor time from the
  burst's start until 2 s after it ended, less as long a span of its idle before, and
  whether the game lives on (our peer comes back with its proof and the host takes it).

Usage: network_hostile.py BINARY RUNDIR"""
import multiprocessing
import os
import pathlib
import select
import shutil
import socket
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / 'e2e'))

from support import callers, game, link, paths, sodium  # noqa: E402
from support.files import initial_position  # noqa: E402
from support.netgame import CODE, JOIN_START, engine_game, free_port, listening, scripts  # noqa: E402

FLOOD_SECONDS = 30.0
PACED = 120 * 1024          # bytes a second, under the link's bound of 128 KiB in any second
BURST = 64 << 20
TICK = os.sysconf('SC_CLK_TCK')
KINDS = ['ping', 'pong', 'resume', 'turn']
ENDED = 'the game between the two machines ended: '
BROKE = 'the link to the other machine broke'


# What /proc says of the program.

def cpu_seconds(pid):
    """utime + stime of the whole process, in seconds (the kernel's clock ticks)."""
    with open(f'/proc/{pid}/stat') as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def run_ns(pid):
    """The time all its threads have run, in nanoseconds (their scheduler statistics): finer
    than the ticks."""
    total = 0
    for task in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{task}/schedstat') as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def resident_kib(pid):
    """VmRSS in KiB; None once the process is gone."""
    try:
        with open(f'/proc/{pid}/status') as f:
            return next(int(line.split()[1]) for line in f if line.startswith('VmRSS:'))
    except (OSError, StopIteration):
        return None


def snap_appears(started, name, within):
    end = time.monotonic() + within
    path = started.snaps / f'{name}.json'
    while time.monotonic() < end:
        if path.exists():
            return path
        time.sleep(0.01)
    return None


def what_it_said(stderr):
    """What the program did with the link, by its own words."""
    ended = [line.split(ENDED, 1)[1] for line in stderr.splitlines() if ENDED in line]
    if ended:
        return f'ended the game: "{ended[0]}"'
    if BROKE in stderr:
        return 'cut the connection, the game waiting for it'
    return 'kept on'


def stop(started):
    """The program ended (it was ours) and its run."""
    if started.process.poll() is None:
        started.process.kill()
    return started.finish()


# 1. The storm at the door.

def storm(work):
    plies = engine_game(61, 6)
    host_script, join_script = scripts(plies)
    join_script[0] = f'state joined ; {join_script[0]}'
    port = free_port()
    host = game.start(work, host_script, '--host', port, '--code', CODE, name='host', record_audio=False,
                      timeout=90)
    if not listening(port):
        print('the storm: the host never listened')
        stop(host)
        return
    pid = host.process.pid
    time.sleep(0.5)
    idle_cpu, idle_at = cpu_seconds(pid), time.monotonic()
    time.sleep(2.0)
    idle_share = (cpu_seconds(pid) - idle_cpu) / (time.monotonic() - idle_at)
    before = callers.descriptors(pid)

    began, cpu_began = time.monotonic(), cpu_seconds(pid)
    idle = callers.open_idle(port, 200)
    halt = threading.Event()
    guessers = [callers.Guesser(port, source, halt) for source in range(2, 52)]
    for g in guessers:
        g.start()
    most = before
    while time.monotonic() - began < 5.0:
        most = max(most, callers.descriptors(pid))
        time.sleep(0.05)
    share = (cpu_seconds(pid) - cpu_began) / (time.monotonic() - began)

    join_began = time.time()
    joiner = game.start(work, join_script, '--join', f'127.0.0.1:{port}', '--code', CODE, name='join',
                        record_audio=False, timeout=90)
    joined = snap_appears(joiner, 'joined', 10.0)
    for _ in range(10):
        try:
            most = max(most, callers.descriptors(pid))
        except OSError:
            break
        time.sleep(0.05)
    halt.set()
    for s in idle:
        s.close()
    for g in guessers:
        g.join(5)
    h, j = host.finish(), joiner.finish()
    refused = sum(g.refused for g in guessers)
    turned_away = sum(g.turned_away for g in guessers)
    print(f'the storm (200 idle connections, 50 guessers, 5 s): the host used {100 * share:.2f} % of a core '
          f'({100 * idle_share:.2f} % waiting alone before) (goal under 5 %)')
    print(f'the storm: at most {most} descriptors, {before} before it (goal: at most {before + 18}, the 16 '
          f'callers the door holds and the game\'s link more); {refused} guesses refused, {turned_away} calls of '
          f'guessers held back closed at once')
    if joined:
        print(f'the storm: the invited joiner got in {joined.stat().st_mtime - join_began:.2f} s after it called '
              f'(goal 2 s); the game ended with status {h.status}/{j.status}')
    else:
        print(f'the storm: the invited joiner never got in (status {h.status}/{j.status})')


# 2. A proved peer that floods and never reads.

def frame_maker(kind):
    """The inner frames a flood sends, one after another."""
    if kind == 'ping':
        return lambda: link.ping(os.urandom(8))
    if kind == 'pong':
        return lambda: link.pong(os.urandom(8))
    if kind == 'resume':
        return lambda: link.resume(0)
    # A turn the other side has had already (sequence 0), in range: taken and set aside.
    return lambda: link.turn(0, 3, 8, 9, 2, 1, 0x1122334455667788, 9)


def receive_until(conn, wanted, within):
    """Frames read until one of type `wanted` (the setting up of a game, before the flood);
    None when it does not come in time."""
    end = time.monotonic() + within
    while time.monotonic() < end:
        frame = conn.receive_frame(max(0.1, end - time.monotonic()))
        if frame.type == wanted:
            return frame
    return None


def our_joiner(work):
    """A real host and our joiner in a game that has started, the host's first turn come:
    (the program Started, our Connection, the host's port)."""
    plies = engine_game(62, 2)
    host_script, _ = scripts(plies)
    port = free_port()
    host = game.start(work, host_script, '--host', port, '--code', CODE, name='host', record_audio=False,
                      timeout=90)
    if not listening(port):
        raise RuntimeError('the host never listened')
    conn = link.join(link.dial(port), CODE)
    theirs = conn.receive_frame()
    conn.greet(theirs.version, theirs.rules)
    conn.send(link.name(2, 'Bob'))
    conn.send(link.ready(2, 'Bob'))
    if receive_until(conn, link.TURN, 15) is None:
        raise RuntimeError("the host's first turn never came")
    return host, conn, port


def our_host(work):
    """A real joiner of our host in a game that has started, our turn to play: (the program
    Started, our Connection)."""
    with socket.create_server(('127.0.0.1', 0)) as server:
        server.settimeout(15)
        port = server.getsockname()[1]
        joiner = game.start(work, [JOIN_START, 'state never', 'key Alt+Q'], '--join', f'127.0.0.1:{port}', '--code',
                            CODE, name='join', record_audio=False, timeout=90)
        sock, _ = server.accept()
    # The listener is closed: a joiner whose link is cut finds nobody to call.
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    conn = link.answer(sock, CODE)
    theirs = conn.receive_frame()
    conn.greet(theirs.version, theirs.rules)
    conn.send(link.name(1, 'Ann'))
    conn.send(link.ready(1, 'Ann'))
    if receive_until(conn, link.READY, 15) is None:
        raise RuntimeError("the joiner's choice to play never came")
    cells = initial_position()[:192]
    conn.send(link.start(['Ann', 'Bob'], 1, [tuple(cells[3 * s:3 * s + 3]) for s in range(64)], 1))
    time.sleep(0.5)  # the joiner on the board, waiting for our turn
    return joiner, conn


def gone(sock):
    """Whether the other side has closed or reset the connection (seen without reading)."""
    p = select.poll()
    p.register(sock, select.POLLRDHUP | select.POLLERR | select.POLLHUP)
    return bool(p.poll(0))


def flood(args):
    """One flood, in a process of its own: a line of its figures."""
    binary, rundir, role, kind, paced = args
    paths.configure(binary, rundir)
    work = pathlib.Path(tempfile.mkdtemp(prefix='lumenjoust-flood-'))
    label = f'{"our joiner at a real host" if role == "host" else "our host to a real joiner"}, ' \
            f'{kind}s {"at 120 KiB/s" if paced else "as fast as they seal"}'
    program = None
    try:
        program, conn = our_joiner(work)[:2] if role == 'host' else our_host(work)
        pid = program.process.pid
        make = frame_maker(kind)
        batch = 64 if paced else 2048
        began = time.monotonic()
        start_kib = most_kib = end_kib = resident_kib(pid)
        sent, cut_after, next_sample = 0, None, began
        while time.monotonic() - began < FLOOD_SECONDS and program.process.poll() is None:
            now = time.monotonic()
            if now >= next_sample:
                kib = resident_kib(pid)
                if kib is not None:
                    end_kib, most_kib = kib, max(most_kib, kib)
                next_sample = now + 0.25
            if cut_after is None:
                if paced and sent > PACED * (now - began):
                    time.sleep(min(0.005, sent / PACED - (now - began)))
                    continue
                data = b''.join(conn.outgoing.seal(make()) for _ in range(batch))
                try:
                    conn.send_raw(data)
                    sent += len(data)
                except socket.timeout:
                    pass  # the program does not read just now
                except OSError:
                    cut_after = now - began
                if cut_after is None and gone(conn.sock):
                    cut_after = now - began
            else:
                time.sleep(0.05)
        kib = resident_kib(pid)
        if kib is not None:
            end_kib, most_kib = kib, max(most_kib, kib)
        lasted = time.monotonic() - began
        exited = program.process.poll() is not None
        if cut_after is None and gone(conn.sock):
            cut_after = lasted
        run = stop(program)
        conn.close()
        link_said = (f'the connection closed {cut_after:.2f} s in, after {sent / 1024:.0f} KiB sent'
                     if cut_after is not None else f'the connection open after {sent / 1024:.0f} KiB sent')
        if exited:
            link_said += f', the program gone by {lasted:.1f} s (status {run.status})'
        return (f'{label}: {what_it_said(run.stderr)}; {link_said}; resident {start_kib} KiB at the start, '
                f'{end_kib} KiB after {lasted:.0f} s (at most {most_kib}; grew {(end_kib - start_kib) / 1024:+.2f} MB, '
                f'goal under 1 MB)')
    except Exception as e:  # a figure that could not be had is said, not hidden
        detail = ''
        if program is not None:
            detail = ': ' + stop(program).stderr.strip().replace('\n', ' | ')[-300:]
        return f'{label}: not measured ({e!r}){detail}'
    finally:
        shutil.rmtree(work, ignore_errors=True)


def floods(binary, rundir):
    cases = [(binary, rundir, role, kind, paced) for role in ('host', 'join') for kind in KINDS
             for paced in (False, True)]
    with multiprocessing.get_context('spawn').Pool(len(cases)) as pool:
        for line in pool.map(flood, cases):
            print(line)


# 3. A burst of 64 MB of sealed pongs at a real host.

def burst(work):
    host, conn, port = our_joiner(work)
    pid = host.process.pid
    game_key = conn.session
    size = 2 + len(link.pong(bytes(8))) + sodium.TAG_BYTES  # a pong on the wire
    sealed = bytearray()
    while len(sealed) + size <= BURST:  # whole frames
        count = min(4096, (BURST - len(sealed)) // size)
        sealed += b''.join(conn.outgoing.seal(link.pong(os.urandom(8))) for _ in range(count))
    idle_span = 3.0
    cpu0, ns0, t0 = cpu_seconds(pid), run_ns(pid), time.monotonic()
    time.sleep(idle_span)
    idle_cpu, idle_ns, idle_span = cpu_seconds(pid) - cpu0, run_ns(pid) - ns0, time.monotonic() - t0

    cpu1, ns1, t1 = cpu_seconds(pid), run_ns(pid), time.monotonic()
    conn.sock.settimeout(10)
    sent = 0
    view = memoryview(sealed)
    try:
        while sent < len(sealed):
            sent += conn.sock.send(view[sent:sent + (1 << 20)])
    except OSError:
        pass
    burst_took = time.monotonic() - t1
    time.sleep(2.0)
    cpu, ns, span = cpu_seconds(pid) - cpu1, run_ns(pid) - ns1, time.monotonic() - t1
    scale = span / idle_span
    cut = gone(conn.sock)
    conn.close()

    # The game lives on when our joiner may come back with its proof.
    back = 'no'
    try:
        again = link.join(link.dial(port), CODE)
        theirs = again.receive_frame()
        again.greet(theirs.version, theirs.rules, game_key)
        proved = theirs.proof == again.peer_proof(game_key)
        again.send(link.resume(0))
        turn = receive_until(again, link.TURN, 5)
        back = 'yes' if proved and turn is not None else f'no (proof {proved}, turn {turn is not None})'
        again.close()
    except (link.LinkError, link.Closed, OSError, TimeoutError, ValueError) as e:
        back = f'no ({e!r})'
    run = stop(host)
    print(f'a burst of {len(sealed) / (1 << 20):.1f} MB of sealed pongs at a host: {sent / 1024:.0f} KiB of it '
          f'went into the socket in {burst_took:.2f} s before the host cut it; the host\'s processor time from the '
          f'burst to 2 s after, less as long idle: '
          f'{1000 * (cpu - idle_cpu * scale):.0f} ms by its clock ticks (of {1000 / TICK:.0f} ms), '
          f'{(ns - idle_ns * scale) / 1e6:.1f} ms by its scheduler (goal under 50 ms)')
    print(f'the burst: the connection {"cut" if cut else "still open"}; the host {what_it_said(run.stderr)}; '
          f'our joiner came back with its proof and had the host\'s turn again: {back}')


def main():
    binary, rundir = sys.argv[1], sys.argv[2]
    paths.configure(binary, rundir)
    work = pathlib.Path(tempfile.mkdtemp(prefix='lumenjoust-hostile-'))
    try:
        storm(work / 'storm')
        floods(binary, rundir)
        burst(work / 'burst')
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()

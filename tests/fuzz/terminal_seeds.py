"""Seed inputs for the terminal's fuzz target, into the directory given: what programs in
a shell really print (colours of 8, 256 and 16 million, cursor moves, erasing, scroll
regions, the alternate screen, insert and delete, tabs, line drawing, window titles,
status requests, UTF-8 of every length, wide and combining characters, cut UTF-8), and
the hostile outputs of the end-to-end table. The first byte of each says how the output
arrives (see terminal_fuzz.cpp): whole (0), or in pieces of that many bytes."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'e2e'))
from support.hostile_outputs import hostile_outputs  # noqa: E402

E = '\x1b'
real = {
    'prompt': 'user@host:~$ ls\r\nCOMMAND.COM  LUMVGA.DAT\r\nuser@host:~$ ',
    'colours': f'{E}[31mred{E}[1;32mgreen{E}[0;44mblue{E}[7mrev{E}[0m\r\n',
    'colours-256': f'{E}[38;5;227my{E}[48;5;17mb{E}[38:5:196mr{E}[m',
    'colours-rgb': f'{E}[38;2;255;128;0mo{E}[48;2;0;0;170mb{E}[38:2::10:20:30mc{E}[0m',
    'underline-kinds': f'{E}[4:3mcurly{E}[4:0m{E}[21md{E}[24m',
    'cursor': f'{E}[H{E}[2J{E}[10;20Hx{E}[5A{E}[3Cy{E}[2Bz{E}[D{E}[G{E}[25d{E}[80`',
    'erase': f'abc{E}[K{E}[1K{E}[2K{E}[J{E}[1J{E}[2J{E}[5X{E}[?J{E}[?K',
    'scroll-region': f'{E}[5;20r{E}[20H\n\n\n{E}[S{E}[2T{E}[r{E}M{E}D{E}E',
    'margins': f'{E}[?69h{E}[10;40s{E}[5@{E}[3P{E}[2\'}}{E}[2\'~{E}[?69l',
    'alternate-screen': f'{E}[?1049h{E}[Hfull screen{E}[?1049l{E}[?47h{E}[?47l',
    'insert-delete': f'line{E}[4h ins{E}[4l{E}[2L{E}[3M{E}[@{E}[P',
    'tabs': f'a\tb\tc{E}H{E}[3g{E}[0g{E}[2I{E}[Z',
    'repeat': f'-{E}[20b={E}[100b\u4e2d{E}[5b',
    'line-drawing': f'{E}(0lqqk\r\nx  x\r\nmqqj{E}(B{E})0\x0eq\x0f',
    'double-width': f'{E}#6wide{E}#3top\r\n{E}#4bottom{E}#5{E}#8',
    'titles': f'{E}]0;a title\x07{E}]2;other{E}\\{E}]1;icon\x07',
    'status-requests': f'{E}P$qm{E}\\{E}P$qr{E}\\{E}P$q q{E}\\{E}P$q"q\x07{E}P$qz{E}\\',
    'queries': f'{E}[c{E}[>c{E}[5n{E}[6n{E}[?6n{E}[?1$p{E}[?25$p',
    'modes': f'{E}[?25l{E}[?25h{E}[?1h{E}=.{E}>{E}[?1000h{E}[?1006h{E}[?2004h{E}[?7l{E}[?6h',
    'cursor-shape': f'{E}[2 q{E}[5 q{E}[1"q{E}[0"q',
    'save-restore': f'{E}7{E}[10;10Hx{E}8{E}[s{E}[u',
    'reset': f'{E}[31mred{E}c{E}[!p',
    'utf8': 'caf\u00e9 \u00fc\u00e4\u00f6 \u2500\u2502\u250c \u20ac \U0001F600 \u4e2d\u6587',
    'combining': 'e\u0301a\u0300\u0302\u0303\u0304\u0305\u0306\u0307',
    'wide-at-the-edge': f'{E}[79G\u4e2d{E}[80G\u6587',
    'eight-bit-controls': f'{E} G{E}[c{E}P$qm{E}\\{E} F',
}
cut = {
    'cut-utf8': b'\xe4\xb8' + b'\x1b[31m' + b'\xad\xe4' + b'\n\xb8\xad\xc3',
    'overlong-and-surrogates': b'\xc0\x80\xe0\x80\x80\xed\xa0\x80\xf4\x90\x80\x80\xff\xfe',
    'c1-in-utf8': b'\xc2\x85\xc2\x9b31m\xc2\x90',
}


def write(directory, name, piece, content):
    with open(os.path.join(directory, name), 'wb') as f:
        f.write(bytes([piece]) + content)


out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, text in real.items():
    write(out, name, 0, text.encode('utf-8'))
    write(out, name + '-cut', 3, text.encode('utf-8'))
for name, content in cut.items():
    write(out, name, 0, content)
for name, parts in hostile_outputs().items():
    write(out, 'hostile-' + name, 0, b''.join(parts))

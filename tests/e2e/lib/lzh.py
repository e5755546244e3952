"""Writes LZH archives of stored (lh0) members with any names, for hostile archives made
at test time: lzh.py OUT [--level 0|1] NAME=FILE...  (NAME is stored exactly as given,
FILE is read for the member's data)."""
import struct
import sys


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def member(name, data, level):
    fields = b'-lh0-' + struct.pack('<IIHHBB', len(data), len(data), 0x6000, 0x14C1, 0x20, level)
    fields += bytes([len(name)]) + name + struct.pack('<H', crc16(data))
    if level == 1:
        fields += b'M' + struct.pack('<H', 0)  # the OS, then no extended header
    return bytes([len(fields), sum(fields) & 0xFF]) + fields + data


def main(argv):
    out, level, members = argv[1], 0, []
    args = argv[2:]
    if args[:1] == ['--level']:
        level, args = int(args[1]), args[2:]
    for arg in args:
        name, path = arg.split('=', 1)
        with open(path, 'rb') as f:
            members.append(member(name.encode('latin-1'), f.read(), level))
    with open(out, 'wb') as f:
        f.write(b''.join(members) + b'\0')


if __name__ == '__main__':
    main(sys.argv)

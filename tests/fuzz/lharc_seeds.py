"""Seed archives for the archiver's fuzz target, written into the directory given as the
only argument: stored members with level-0 and level-1 headers, hostile names, and an lh5
archive when Debian's jlha is there to make one."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'e2e'))
from support.files import lzh_archive  # noqa: E402

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
driver = b'\xb4\x09\xba\x0c\x01\xcd\x21\xb8\x00\x4c\xcd\x21stands for the driver\r\n$'
seeds = {
    'level0': lzh_archive([(b'SBFMDRV.COM', driver)], level=0),
    'level1': lzh_archive([(b'SBFMDRV.COM', driver)], level=1),
    'two': lzh_archive([(b'README', b'text', 0), (b'sbfmdrv.com', driver, 1)]),
    'up': lzh_archive([(b'..\\SBFMDRV.COM', driver)]),
    'empty-member': lzh_archive([(b'SBFMDRV.COM', b'')]),
}
for name, content in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(content)
if shutil.which('jlha'):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, 'SBFMDRV.COM'), 'wb') as f:
            f.write(driver * 40)
        for level in ('0', '1', '2'):
            subprocess.run(['jlha', 'a' + level + 'o5q', 'D.LZH', 'SBFMDRV.COM'], cwd=work, check=True,
                           stdout=subprocess.DEVNULL)
            shutil.move(os.path.join(work, 'D.LZH'), os.path.join(out, 'lh5-level' + level))

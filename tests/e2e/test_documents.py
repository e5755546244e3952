"""The documents of the installation set are DOS text a player can read in any viewer of the
time: CR LF line ends, at most 79 columns, only printable characters of code page 437; and
the data tool refuses a source that cannot become such a document."""
import shutil
import subprocess

import pytest

from support import paths


def assert_dos_text(data):
    """CR LF ends every line, no line is wider than 79 columns, and nothing but CR LF is a
    control character."""
    assert data.endswith(b'\r\n'), 'the last line has no CR LF'
    for n, line in enumerate(data[:-2].split(b'\r\n'), 1):
        assert b'\r' not in line and b'\n' not in line, f'line {n}: a lone CR or LF'
        assert len(line) <= 79, f'line {n}: {len(line)} columns'
        assert all(b >= 0x20 and b != 0x7F for b in line), f'line {n}: a control character'


@pytest.mark.parametrize('document', ['LUMJOUST.DOC', 'LUMJOUST.TXT', 'LUMORDER.TXT'])
def test_a_document_of_the_set_is_dos_text(document):
    assert_dos_text((paths.RUNDIR / document).read_bytes())


def test_the_manual_is_whole_and_the_read_me_short():
    assert (paths.RUNDIR / 'LUMJOUST.DOC').read_bytes().count(b'\n') > 500
    assert (paths.RUNDIR / 'LUMJOUST.TXT').read_bytes().count(b'\n') < 80


def make_data(work, order_text):
    """The data tool on the project's data sources with LUMORDER.TXT replaced by
    `order_text`: its completed process and the output directory."""
    mkdata = paths.BUILD / 'tools' / 'mkdata'
    if not mkdata.exists():
        pytest.skip(f'no data tool at {mkdata}')
    sources, out = work / 'data', work / 'out'
    shutil.copytree(paths.SOURCE / 'data', sources)
    (sources / 'LUMORDER.TXT').write_bytes(order_text)
    done = subprocess.run([mkdata, sources, out], capture_output=True, timeout=60)
    return done, out


def test_a_utf8_document_becomes_code_page_437_with_cr_lf(work):
    done, out = make_data(work, 'Café at column 4\nsecond\r\nthird\n'.encode())
    assert done.returncode == 0, done.stderr
    converted = (out / 'LUMORDER.TXT').read_bytes()
    # é is 82h in code page 437; LF and CR LF alike end as CR LF.
    assert converted.startswith(b'Caf\x82 at c'), converted[:20]
    assert converted.endswith(b'\r\nsecond\r\nthird\r\n'), converted[-20:]
    assert_dos_text(converted)


REFUSED = [
    ('80-columns', b'0' * 80 + b'\n'),
    ('arrow', 'an arrow \u2192 is no text\n'.encode()),
    ('tab', b'a tab\there\n'),
    ('broken-utf8', b'broken \xc3 UTF-8\n'),
]


@pytest.mark.parametrize('text', [t for _, t in REFUSED], ids=[n for n, _ in REFUSED])
def test_a_document_that_cannot_be_dos_text_is_refused(work, text):
    done, _ = make_data(work, text)
    assert done.returncode != 0, 'mkdata took a bad document'
    assert b'LUMORDER.TXT' in done.stdout + done.stderr, 'mkdata did not name the bad document'

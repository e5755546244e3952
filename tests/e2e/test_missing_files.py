"""The installation check: a missing file stops the program at once with a notice naming
the first missing file in the order of the check."""
import pytest

from support.game import run

# id, files removed, the file the notice names
MISSING = [
    ('help', ('LUMHELP.DAT',), 'LUMHELP.DAT'),
    ('doc', ('LUMJOUST.DOC',), 'LUMJOUST.DOC'),
    ('txt', ('LUMJOUST.TXT',), 'LUMJOUST.TXT'),
    ('order', ('LUMORDER.TXT',), 'LUMORDER.TXT'),
    ('music', ('LUMMUSIC.DAT',), 'LUMMUSIC.DAT'),
    ('first', ('LUMMUSIC.DAT', 'LUMORDER.TXT'), 'LUMORDER.TXT'),
]


@pytest.mark.parametrize('removed, named', [m[1:] for m in MISSING], ids=[m[0] for m in MISSING])
def test_a_missing_file_is_named(work, removed, named):
    r = run(work, '# no input: the notice ends the run', remove=removed)
    assert r.status == 0
    assert [r.row('exit', n) for n in range(1, 7)] == [
        f'Lumenjoust can not find {named} in the current directory...',
        '',
        'TRY THIS:',
        '     Try re-installing Lumenjoust and confirming that all appropriate files are',
        "     in it's directory.",
        '',
    ]

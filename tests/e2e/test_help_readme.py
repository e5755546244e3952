"""--help and README's option list name the same options, in the same order, each with the
same form of value; README's key tables and the manual page's keys are the same."""
import gzip
import re
import subprocess

from support import paths


def option_forms(lines):
    """The options of lines such as "  --name VALUE   text" as "--name VALUE"; a line
    "  --help, --version" gives both."""
    forms = []
    for line in lines:
        m = re.match(r'  (--\S.*?)(?:\s{2,}|$)', line)
        if not m:
            continue
        for option in m.group(1).split(', '):
            takes_value = re.match(r'--\S+ [A-Z\[]', option)
            forms.append(' '.join(option.split()[:2]) if takes_value else option.split()[0])
    return forms


def readme_options_block():
    readme = (paths.SOURCE / 'README.md').read_text(encoding='utf-8')
    section = readme.split('\n## Options\n', 1)
    assert len(section) == 2 and '```' in section[1], 'README has no Options section with a block'
    return section[1].split('```', 2)[1].splitlines()


def test_help_and_readme_list_the_same_options():
    done = subprocess.run([paths.BINARY, '--help'], capture_output=True, text=True, timeout=30)
    assert done.returncode == 0
    ours = option_forms(done.stdout.splitlines())
    assert ours, 'no options in --help'
    assert ours == option_forms(readme_options_block())


def readme_table(header):
    """The rows (lists of cells) of README's table that starts with `header`."""
    lines = (paths.SOURCE / 'README.md').read_text(encoding='utf-8').splitlines()
    start = lines.index(header) + 2
    rows = []
    for line in lines[start:]:
        if not line.startswith('|'):
            break
        rows.append([cell.strip() for cell in line.strip('|').split('|')])
    return rows


def manual_entries(section):
    """(term, text) of the .TP entries of a section of the manual page the build made."""
    page = gzip.decompress((paths.BUILD / 'share' / 'lumenjoust.6.gz').read_bytes()).decode()
    body = page.split(f'.SH {section}\n', 1)[1].split('\n.SH ', 1)[0]
    entries = []
    for block in body.split('.TP\n')[1:]:
        term, text = block.split('\n', 1)
        text = text.split('\n.PP', 1)[0]
        entries.append((term.removeprefix('.B ').replace('\\-', '-'), ' '.join(text.split()).replace('\\-', '-')))
    return entries


def test_readme_and_the_manual_page_list_the_same_keys():
    game = readme_table('| key | in the game | in the board editor |')
    window = readme_table('| key | in the window |')
    assert game and window
    expected = [(key, f'{in_game}; in the board editor: {in_editor}' if in_editor else in_game)
                for key, in_game, in_editor in game]
    expected += [(key, what) for key, what in window]
    assert manual_entries('KEYS') == expected

"""--help and README's option list name the same options, in the same order, each with the
same form of value."""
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

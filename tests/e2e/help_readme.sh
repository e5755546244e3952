#!/usr/bin/env bash
# --help and README's option list name the same options, in the same order, each with
# the same form of value.
# Usage: help_readme.sh BINARY RUNDIR
set -uo pipefail
binary=$(realpath "$1")
readme=$(dirname "$(realpath "$0")")/../../README.md

help=$("$binary" --help) || { echo "FAIL: --help exits with status $?"; exit 1; }

python3 - "$readme" 3<<<"$help" <<'EOF'
import re, sys

# "  --name VALUE   text" -> "--name VALUE"; "  --help, --version" -> both.
def forms(lines):
    out = []
    for line in lines:
        m = re.match(r"  (--\S.*?)(?:\s{2,}|$)", line)
        if not m:
            continue
        for option in m.group(1).split(", "):
            out.append(" ".join(option.split()[:2]) if re.match(r"--\S+ [A-Z\[]", option)
                       else option.split()[0])
    return out

with open(sys.argv[1], encoding="utf-8") as f:
    readme = f.read()
section = readme.split("\n## Options\n", 1)
if len(section) != 2 or "```" not in section[1]:
    sys.exit("FAIL: README has no Options section with a block")
block = section[1].split("```", 2)[1].splitlines()

theirs = forms(block)
ours = forms(open(3).read().splitlines())
if not ours:
    sys.exit("FAIL: no options in --help")
if ours != theirs:
    print("FAIL: --help and README's Options block differ")
    print("  --help: " + "; ".join(ours))
    print("  README: " + "; ".join(theirs))
    sys.exit(1)
print(f"passed: {len(ours)} options alike")
EOF

#!/usr/bin/env bash
# mkdisks.sh DRIVER ARCHIVER DISKSDIR: the sound card's disks for trying the driver
# installer, as directories that stand for floppies:
#   sb720/    one 720 KB disk with LHARC.EXE and DRIVER.LZH
#   sb360-1/  360 KB disk #1 with LHARC.EXE
#   sb360-2/  360 KB disk #2 with DRIVER.LZH
# DRIVER.LZH is an lh5 archive (header level 1, as DOS archivers wrote them) holding the
# file DRIVER as SBFMDRV.COM, made with Debian's LZH archiver (jlha-utils).
set -euo pipefail
driver=$1 archiver=$2 disks=$3

if ! command -v jlha >/dev/null; then
  echo "mkdisks: jlha is missing (Debian package jlha-utils; make setup installs it)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$driver" "$work/SBFMDRV.COM"
# A fixed time stamp: the archive comes out the same on every build.
touch -d '1992-06-01 12:00:00' "$work/SBFMDRV.COM"
(cd "$work" && jlha a1o5q DRIVER.LZH SBFMDRV.COM >/dev/null)
if [[ "$(head -c 7 "$work/DRIVER.LZH" | tail -c 5)" != "-lh5-" ]]; then
  echo "mkdisks: jlha did not make an lh5 archive" >&2
  exit 1
fi

rm -rf "$disks/sb720" "$disks/sb360-1" "$disks/sb360-2"
mkdir -p "$disks/sb720" "$disks/sb360-1" "$disks/sb360-2"
cp "$archiver" "$disks/sb720/LHARC.EXE"
cp "$work/DRIVER.LZH" "$disks/sb720/DRIVER.LZH"
cp "$archiver" "$disks/sb360-1/LHARC.EXE"
cp "$work/DRIVER.LZH" "$disks/sb360-2/DRIVER.LZH"

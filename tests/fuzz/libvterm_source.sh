#!/usr/bin/env bash
# Fetches the Debian source of the terminal library the program runs with (the installed
# libvterm0's version) into DIR/libvterm, so that the fuzz targets can build it with the
# sanitizers: a fault inside the library then shows where it happens, not only when it
# crashes. apt-get checks the files against the archive's signed index. Uses lists of its
# own (in DIR), so the machine's apt state is not touched; Debian's patches are applied. Prints the source directory;
# prints nothing and fails when the source cannot be had (no network, no such version).
set -euo pipefail
dir=$(realpath -m "$1")
version=$(dpkg-query -W -f='${source:Version}' libvterm0 2>/dev/null) || exit 1
if [ -f "$dir/libvterm/.version" ] && [ "$(cat "$dir/libvterm/.version")" = "$version" ]; then
  echo "$dir/libvterm"
  exit 0
fi
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
work="$dir/apt"
rm -rf "$work" "$dir/libvterm"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
echo "deb-src http://deb.debian.org/debian $codename main" >"$work/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoLocking=1)
[ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update >/dev/null 2>&1 || exit 1
(cd "$work/download" &&
  apt-get "${apt_options[@]}" -qq source --download-only "libvterm=$version" >/dev/null 2>&1) || exit 1
dsc=$(ls "$work/download"/libvterm_*.dsc 2>/dev/null | head -1)
[ -n "$dsc" ] || exit 1
# with Debian's own patches, as the installed library was built
dpkg-source --no-check -x "$dsc" "$dir/libvterm" >/dev/null 2>&1 || exit 1
echo "$version" >"$dir/libvterm/.version"
rm -rf "$work"
echo "$dir/libvterm"

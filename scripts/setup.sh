#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet when all are present.
# `setup.sh fuzz` adds clang and its fuzzer runtime for `make fuzz`.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libxcb-sync-dev libpng-dev zlib1g-dev
  console-setup-linux hershey-fonts-data
  libadplug-dev libvterm-dev libarchive-dev libsodium-dev jlha-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick openbox python3 python3-pytest strace
)

if [ "${1:-}" = fuzz ]; then packages+=(clang libclang-rt-14-dev); fi
if [ "${1:-}" = package ]; then packages+=(dpkg-dev lintian appstream); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test CardWatch.
# Idempotent: every step skips what is already present. Run as root (or with sudo).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo

packages=(cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest
          wine wine64 wine32:i386 fonts-wine fonts-ipafont-gothic locales xvfb xauth imagemagick
          python3 binutils-mingw-w64-i686 x11-utils hamradio-files)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  need_update=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
elif [ -n "${need_update:-}" ]; then
  $SUDO apt-get update -qq
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

# The Wine prefix of the architecture this machine runs.
"$here/wine-prefix.sh" "$("$here/host-arch.sh")"
echo "setup: ready ($("$here/host-arch.sh"))"

#!/usr/bin/env bash
# Builds everything: the 32-bit product in build/, and, on a machine that
# cannot run 32-bit code, the 64-bit test bed in build64/. Prints the folder
# whose programs this machine runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  # Ninja for a new folder; a folder configured before keeps its generator.
  local generator=(-G Ninja)
  [ ! -f "$dir/CMakeCache.txt" ] || generator=()
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >&2
}

build build
if [ "$("$root/scripts/host-arch.sh")" = win64 ]; then
  build build64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake"
  echo "$root/build64"
else
  echo "$root/build"
fi

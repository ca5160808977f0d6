#!/usr/bin/env bash
# Runs the 32-bit product's tests (build/, i686) under 32-bit Wine, on a
# machine that runs 32-bit code: the emulated one that scripts/test.sh boots
# (scripts/vm32.sh), or any host where scripts/host-arch.sh says win32.
#   test-32bit.sh [ctest options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=$("$root/scripts/host-arch.sh")
[ "$arch" = win32 ] || { echo "test-32bit: this machine runs no 32-bit code ($arch)" >&2; exit 2; }
[ -f "$root/build/CTestTestfile.cmake" ] || { echo "test-32bit: build/ is not built (scripts/build.sh)" >&2; exit 2; }
echo "test-32bit: $(uname -m) kernel $(uname -r), $(nproc) processors, $(wine --version 2>/dev/null)"
"$root/scripts/wine-prefix.sh" win32
# ctest lists each test program's cases (a Wine start each) before any test
# runs: start the Wine server and its services first, and wait for them.
(source "$root/scripts/wine-env.sh" win32 && "$WINESERVER" -p && "$cw_wine" wineboot >/dev/null 2>&1)
exec "$root/scripts/run-ctest.sh" "$root/build" "$@"

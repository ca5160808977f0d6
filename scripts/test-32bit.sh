#!/usr/bin/env bash
# Runs the 32-bit product's tests (build/, i686) under 32-bit Wine, on a
# machine that runs 32-bit code: the emulated one that scripts/test.sh boots
# (scripts/vm32.sh), or any host where scripts/host-arch.sh says win32.
#   test-32bit.sh [-R REGEX] [-E REGEX]
# Each test program runs once with all its cases (scripts/run-gtest.py): a Wine
# start costs seconds here, more than most cases. First a program that crashes
# on purpose shows that a crash fails at once (scripts/crash-check.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=$("$root/scripts/host-arch.sh")
[ "$arch" = win32 ] || { echo "test-32bit: this machine runs no 32-bit code ($arch)" >&2; exit 2; }
[ -f "$root/build/gtest-programs.tsv" ] || { echo "test-32bit: build/ is not built (scripts/build.sh)" >&2; exit 2; }
echo "test-32bit: $(uname -m) kernel $(uname -r), $(nproc) processors, $(wine --version 2>/dev/null)"
"$root/scripts/wine-prefix.sh" win32
# A failed crash check fails the stage, after the suite has run all the same.
crash_rc=0
"$root/scripts/crash-check.sh" win32 "$root/build" || crash_rc=$?
source "$root/scripts/wine-env.sh" win32
rc=0
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$root/scripts/run-gtest.py" "$root/build" --wine "$cw_wine" "$@" || rc=$?
[ "$crash_rc" = 0 ] || echo "test-32bit: the crash check failed (above)" >&2
[ "$rc" != 0 ] || rc=$crash_rc
exit "$rc"

#!/usr/bin/env bash
# Shows that a crashing test fails at once under Wine (no debugger started):
# runs the deliberately crashing program of BUILD_DIR (not part of the suite)
# through run-gtest.py, which must name the crashed case, run the case after
# it, and end within CRASH_LIMIT seconds. Then shows that no retry is silent:
# a program whose case fails only on its first run must have that case named
# FLAKY, and the run pass.
#   crash-check.sh win32|win64 BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=${1:?usage: crash-check.sh win32|win64 BUILD_DIR}
build=$(cd "${2:?usage: crash-check.sh win32|win64 BUILD_DIR}" && pwd)
limit=${CRASH_LIMIT:-10}
source "$root/scripts/wine-env.sh" "$arch"
"$root/scripts/wine-prefix.sh" "$arch" >&2
work=$build/crash-check
rm -rf "$work"; mkdir -p "$work"
printf 'crashing_test\t%s\t%s\t-\tprogram\t%s\n' "$build/bin/crash_check/crashing_test.exe" "$build/bin/crash_check" \
  "$limit" >"$work/gtest-programs.tsv"
# The Wine session starts before the program, as for the suite.
(xvfb-run -a "$WINESERVER" -p; "$cw_wine" wineboot >/dev/null 2>&1) || true
rc=0
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$root/scripts/run-gtest.py" "$work" --wine "$cw_wine" \
  >"$work/output.txt" 2>&1 || rc=$?
"$WINESERVER" -k 2>/dev/null || true
cat "$work/output.txt"
# The time of the one process in which the case crashed, as the runner gives it;
# the crashed case's second run alone comes after that and is not the crash's cost.
took=$(sed -n 's/^run-gtest: crashing_test .* (one process) in \([0-9]*\) s$/\1/p' "$work/output.txt")
[ -n "$took" ] || took=$limit
ok=1
[ "$rc" = 1 ] || ok=
grep -q 'CRASHED CrashCheck.WritesThroughANullPointer' "$work/output.txt" || ok=
grep -q '2 passed' "$work/output.txt" || ok=
[ "$took" -lt "$limit" ] || ok=

flaky=$work/flaky
mkdir -p "$flaky/run"
printf 'flaky_test\t%s\t%s\t-\tprogram\t%s\n' "$build/bin/crash_check/flaky_test.exe" "$flaky/run" 60 \
  >"$flaky/gtest-programs.tsv"
flaky_rc=0
xvfb-run -a -s "-screen 0 1024x768x24" python3 "$root/scripts/run-gtest.py" "$flaky" --wine "$cw_wine" \
  >"$flaky/output.txt" 2>&1 || flaky_rc=$?
"$WINESERVER" -k 2>/dev/null || true
cat "$flaky/output.txt"
if [ "$flaky_rc" = 0 ] && grep -q 'FLAKY  FlakyCheck.FailsOnlyOnItsFirstRun' "$flaky/output.txt" &&
   grep -qx 'FlakyCheck.FailsOnlyOnItsFirstRun' "$flaky/test-results/flaky.txt"; then
  echo "crash-check: the case that passed only on its retry was named FLAKY"
else
  echo "crash-check: FAILED: the case that passed only on its retry was not named FLAKY (exit $flaky_rc)" >&2
  ok=
fi

if [ -n "$ok" ]; then
  echo "crash-check: the crash failed its case, by name, in $took s (limit $limit s); the case after it ran"
else
  echo "crash-check: FAILED: expected the crashed case named and its process over within $limit s (took $took s, exit $rc)" >&2
  exit 1
fi

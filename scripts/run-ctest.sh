#!/usr/bin/env bash
# Runs the tests of one build folder under Wine, ctest's process per case, the
# GUI ones on a virtual display (Xvfb): run-ctest.sh BUILD_DIR [ctest options...]
# The cases that failed run once more; one that passes then is printed as
# FLAKY by name (in BUILD_DIR/test-results/flaky.txt too) and does not fail
# the run. No retry is silent.
set -euo pipefail
build=${1:?usage: run-ctest.sh BUILD_DIR [ctest options...]}
shift
xvfb=(xvfb-run -a -s "-screen 0 1024x768x24")
results=$build/test-results
mkdir -p "$results"
: >"$results/flaky.txt"
failed_log=$build/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_log"
rc=0
"${xvfb[@]}" ctest --test-dir "$build" --output-on-failure -j 2 "$@" || rc=$?
[ "$rc" != 0 ] && [ -s "$failed_log" ] || exit "$rc"
cut -d: -f2- "$failed_log" | sort >"$results/first-failures.txt"
echo "run-ctest: running the $(wc -l <"$results/first-failures.txt") failed cases once more" >&2
rc=0
"${xvfb[@]}" ctest --test-dir "$build" --output-on-failure --rerun-failed || rc=$?
if [ -s "$failed_log" ] && [ "$rc" != 0 ]; then
  cut -d: -f2- "$failed_log" | sort | comm -23 "$results/first-failures.txt" - >"$results/flaky.txt"
else
  cp "$results/first-failures.txt" "$results/flaky.txt"
fi
while read -r name; do echo "run-ctest: FLAKY $name (failed, then passed on its retry)" >&2; done <"$results/flaky.txt"
exit "$rc"

#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test under Wine; the
# windows of the GUI tests go to a virtual display (Xvfb).
#
#   scripts/test.sh [--no-vm32] [-R REGEX] [-E REGEX]
#
# The 64-bit test bed runs under ctest, a process per case; the 32-bit product
# runs each test program once for all its cases (scripts/run-gtest.py). Each
# stage prints its time; a case that passed only on its retry is named FLAKY.
#
# Where this machine runs 32-bit code, the tests run the 32-bit product
# (build/) under 32-bit Wine. Where it runs none, they run twice: the 64-bit
# test bed (build64/) under 64-bit Wine on this machine, then the 32-bit
# product's tests on an emulated machine that runs 32-bit code
# (scripts/vm32.sh). --no-vm32 skips that second stage, for a quick local run;
# CI never skips it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vm32=1
if [ "${1:-}" = --no-vm32 ]; then vm32=; shift; fi

"$root/scripts/setup.sh"
arch=$("$root/scripts/host-arch.sh")
bin_root=$("$root/scripts/build.sh")
# The 32-bit product's exports, whatever the machine runs.
"$root/scripts/check-exports.sh" "$root/build/bin/orivel50.dll"

summary=()
failed=0
stage() {  # stage "WHAT" [--results DIR] COMMAND...: runs one stage, keeps its result, time and flaky cases
  local what=$1 t0=$SECONDS rc=0 results=
  shift
  if [ "$1" = --results ]; then results=$2; shift 2; rm -f "$results/flaky.txt"; fi
  echo "test: $what" >&2
  "$@" || rc=$?
  summary+=("$(printf '%-62s %s in %d s' "$what" "$([ $rc = 0 ] && echo passed || echo "FAILED ($rc)")" $((SECONDS - t0)))")
  if [ -n "$results" ] && [ -s "$results/flaky.txt" ]; then
    while read -r name; do summary+=("  FLAKY (passed only on its retry): $name"); done <"$results/flaky.txt"
  fi
  [ $rc = 0 ] || failed=1
  return $rc
}

stage "release zip: made twice, checked (scripts/package.sh)" "$root/scripts/package.sh" || true
if [ "$arch" = win32 ]; then
  stage "32-bit product (build/) under 32-bit Wine, this machine" --results "$root/build/test-results" \
    "$root/scripts/test-32bit.sh" "$@" || true
else
  stage "crash check: a crashing test fails at once (64-bit Wine)" \
    "$root/scripts/crash-check.sh" win64 "$bin_root" || true
  stage "64-bit test bed (build64/) under 64-bit Wine, this machine" --results "$bin_root/test-results" \
    "$root/scripts/run-ctest.sh" "$bin_root" "$@" || true
  if [ -n "$vm32" ]; then
    if stage "emulated 32-bit machine: image (scripts/vm32.sh build)" "$root/scripts/vm32.sh" build; then
      stage "32-bit product (build/) under 32-bit Wine, emulated machine" --results "$root/build/test-results" \
        "$root/scripts/vm32.sh" run "$root/scripts/test-32bit.sh" "$@" || true
    fi
  else
    summary+=("32-bit product's tests skipped (--no-vm32)")
  fi
fi

printf 'test: %s\n' "${summary[@]}" >&2
exit $failed

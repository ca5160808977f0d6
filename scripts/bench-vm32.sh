#!/usr/bin/env bash
# Measures the shipped 32-bit product on a machine whose kernel runs no 32-bit
# code: builds the bench's 32-bit build folder (build-bench/) and its logs here,
# then runs a bench script on the emulated machine (scripts/vm32.sh), which
# writes its tables into docs/benchmarks.md as it does on a 32-bit host:
#
#   scripts/bench-vm32.sh bench.sh|bench-journal.sh [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
script=${1:?usage: bench-vm32.sh bench.sh|bench-journal.sh [ARGS...]}
shift
case "$script" in bench.sh|bench-journal.sh) ;; *) echo "bench-vm32.sh: no such bench script: $script" >&2; exit 2 ;; esac
"$root/scripts/setup.sh" >&2
cmake -S "$root" -B "$root/build-bench" -G Ninja >/dev/null
cmake --build "$root/build-bench" --target cardwatch_bench cardwatch_journal_bench orivel50 -j "$(nproc)" >&2
# The logs are generated here: the emulated machine would take minutes for them.
if [ "$script" = bench.sh ]; then
  CARDWATCH_BENCH_PREBUILT=1 CARDWATCH_BENCH_ARCH=win32 "$root/scripts/bench.sh" --logs-only "$@"
fi
"$root/scripts/vm32.sh" build
CARDWATCH_VM32_TIMEOUT=${CARDWATCH_VM32_TIMEOUT:-14400} \
  "$root/scripts/vm32.sh" run env CARDWATCH_BENCH_PREBUILT=1 CARDWATCH_WINE_HOME=/root/.cache/cardwatch "$root/scripts/$script" "$@"

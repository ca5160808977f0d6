#!/usr/bin/env bash
# Measures the award window against a bare walk of the whole log:
#
#   scripts/bench-awards.sh [--runs N] [--sizes "100000 1000000"] [--work DIR]
#
# Builds cardwatch_award_bench (the bench's build folder, as scripts/bench.sh
# uses: the 32-bit product where this machine runs 32-bit code, else the
# 64-bit test bed), generates the logs as scripts/bench.sh does (one record in
# size/5000 unreceived, so that a search lists 5000 rows), and runs the bench
# under Wine: a search from record 1, then the award window opened over its
# list until the summary shows, against the library's load, probe, open,
# every record read, close and release in a bare loop; which goes first
# alternates. The figures, with the machine, date and command, go to
# <build>/bench/awards.tsv and are printed; docs/benchmarks.md's section
# "The award window" gives them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=7
sizes="100000 1000000"
work=
command_line="scripts/bench-awards.sh${*:+ $*}"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "bench-awards.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

source "$root/scripts/bench-build.sh"
bench_build cardwatch_award_bench orivel50

rows=5000
mkdir -p "$build/bench/logs"
work=$(realpath -m "${work:-$build/bench/awards}")
mkdir -p "$work"
logs=()
for size in $sizes; do
  log="$build/bench/logs/log-$size.ovd"
  if [ ! -s "$log" ]; then
    echo "bench-awards.sh: generating $(basename "$log")" >&2
    python3 "$root/tools/genlog.py" "$size" --seed 1 --out "$log.tmp" --unreceived-every $((size / rows)) --no-n-marks
    mv "$log.tmp" "$log"
  fi
  logs+=("$(windows_path "$log")")
done
figures="$build/bench/awards.tsv"
on_display "$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_award_bench.exe" --runs "$runs" --work "$(windows_path "$work")" \
  "${logs[@]}" >"$figures"
bench_run_facts "$command_line" >>"$figures"
cat "$figures"

#!/usr/bin/env bash
# Runs CardWatch's benchmarks and writes docs/benchmarks.md:
#
#   scripts/bench.sh [--runs N] [--runs-large N] [--sizes "10000 100000 1000000"]
#                    [--parts search,update,memory,find] [--cycles N] [--work DIR] [--no-doc]
#   scripts/bench.sh --soak [--cycles N] [--work DIR] [--no-doc]
#   scripts/bench.sh --logs-only [--sizes ...]   (generates the logs, measures nothing)
#
# Sets the machine up (scripts/setup.sh), builds cardwatch_bench and the
# stand-in library (32-bit, the product as shipped, where this machine runs
# 32-bit code; else the 64-bit test bed: scripts/host-arch.sh), generates the logs (tools/genlog.py) into <build>/bench/logs,
# runs the bench under Wine (on a virtual display when there is none), which
# writes its figures as data; with the machine, date and command added they go
# to <build>/bench/figures.tsv. scripts/bench_report.py makes them into the
# tables, prints them and writes them with what is measured to
# docs/benchmarks.md (not with --no-doc). --runs-large applies from 1,000,000
# records on; --parts measures only the parts named (default: all; the emulated
# machine takes minutes for each run of the find box's bureau batch); --work picks the folder the logs are copied into and written
# (default <build>/bench/work; the receipt update flushes to its disk).
#
# Every log lists the same number of rows from record 1: one record in every
# size/5000 is unreceived, none carries the N mark. Beside each, a log of the
# same size without unreceived cards measures the walk alone.
#
# The soak (bench/soak.h) runs on a log of 100,000 records as genlog.py makes
# it by default. With --soak it runs alone, 500 cycles unless --cycles says
# otherwise, and writes only the section "Soak" of docs/benchmarks.md (its
# figures in <build>/bench/soak.tsv). The other runs end with a short soak of
# 20 cycles (--cycles 0: none) that checks the model and prints its tables;
# they keep the section "Soak", and every other section they do not write, as
# it was.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

rows=5000
sizes="10000 100000 1000000"
runs=7
runs_large=5
parts=
write_doc=1
work=
soak_only=
logs_only=
cycles=
soak_records=100000
command_line="scripts/bench.sh${*:+ $*}"
while [ $# -gt 0 ]; do
  case "$1" in
    --soak) soak_only=1; shift ;;
    --cycles) cycles=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --runs-large) runs_large=$2; shift 2 ;;
    --parts) parts=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --no-doc) write_doc=; shift ;;
    --logs-only) logs_only=1; shift ;;
    -h|--help) sed -n '2,31p' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

source "$root/scripts/bench-build.sh"
bench_build cardwatch_bench orivel50

bench_dir="$build/bench"
work=$(realpath -m "${work:-$bench_dir/work}")
mkdir -p "$bench_dir/logs" "$work"
# What an interrupted run may have left: the soak's control file (refused
# writes) would fail the next run's updates.
rm -f "$work/orivel.ctl" "$work/orivel.ovd" "$work/CardWatch.journal"
# make_log FILE RECORDS EVERY: a log (generated once; the generator is deterministic).
make_log() {
  if [ ! -s "$1" ]; then
    echo "bench.sh: generating $(basename "$1")" >&2
    python3 "$root/tools/genlog.py" "$2" --seed 1 --out "$1.tmp" --unreceived-every "$3" --no-n-marks
    mv "$1.tmp" "$1"
  fi
}
doc="$root/docs/benchmarks.md"

soak_log="$bench_dir/logs/orivel-$soak_records-soak.ovd"
soak_genlog=(tools/genlog.py "$soak_records" --seed 1)
soak_figures="$bench_dir/soak.tsv"
make_soak_log() {
  if [ ! -s "$soak_log" ]; then
    echo "bench.sh: generating $(basename "$soak_log")" >&2
    python3 "$root/${soak_genlog[0]}" "${soak_genlog[@]:1}" --out "$soak_log.tmp"
    mv "$soak_log.tmp" "$soak_log"
  fi
}
# run_soak CYCLES: the soak on its log; its figures go to $soak_figures.
run_soak() {
  make_soak_log
  on_display "$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_bench.exe" --soak "$(windows_path "$soak_log")" \
    --cycles "$1" --work "$(windows_path "$work")" >"$soak_figures"
  bench_run_facts "$command_line" >>"$soak_figures"
  printf 'run.soak_log\t%s\n' "${soak_genlog[*]}" >>"$soak_figures"
}

if [ -n "$soak_only" ]; then
  run_soak "${cycles:-500}"
  bench_report tables "$soak_figures"
  [ -n "$write_doc" ] || exit 0
  bench_report doc "$soak_figures" "$doc"
  exit 0
fi

logs=()
for n in $sizes; do
  every=$(( n / rows ))
  [ "$every" -ge 1 ] || { echo "bench.sh: $n records cannot give $rows rows" >&2; exit 2; }
  make_log "$bench_dir/logs/orivel-$n-every$every.ovd" "$n" "$every"
  # One unreceived card in more records than there are: none.
  make_log "$bench_dir/logs/orivel-$n-none.ovd" "$n" $(( n + 1 ))
  logs+=("$(windows_path "$bench_dir/logs/orivel-$n-every$every.ovd")")
  logs+=(--walk "$(windows_path "$bench_dir/logs/orivel-$n-none.ovd")")
done
if [ -n "$logs_only" ]; then make_soak_log; exit 0; fi

run=("$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_bench.exe"
     --runs "$runs" --runs-large "$runs_large" ${parts:+--parts "$parts"} --work "$(windows_path "$work")" "${logs[@]}")
figures="$bench_dir/figures.tsv"
on_display "${run[@]}" >"$figures"
bench_run_facts "$command_line" >>"$figures"
printf 'run.work_fs\t%s\n' "$(df -PT "$work" | awk 'NR == 2 { print $2 }')" >>"$figures"
bench_report tables "$figures"
cycles=${cycles:-20}
if [ "$cycles" -gt 0 ]; then
  # A short soak: it stops the run if anything differs from its model.
  run_soak "$cycles"
  echo "### Short soak ($cycles cycles; docs/benchmarks.md keeps its section Soak from bench.sh --soak)"
  echo
  bench_report tables "$soak_figures"
fi

[ -n "$write_doc" ] || exit 0
bench_report doc "$figures" "$doc"

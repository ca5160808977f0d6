#!/usr/bin/env bash
# Measures what the undo item's plan costs against the journal's size and
# writes the section "The journal's tail" of docs/benchmarks.md:
#
#   scripts/bench-journal.sh [--runs N] [--older-mb MB] [--work DIR] [--no-doc]
#
# Builds cardwatch_journal_bench (the bench's build folder, as scripts/bench.sh
# uses: the 32-bit product where this machine runs 32-bit code, else the
# 64-bit test bed), runs it under Wine: the same last update at the end of a journal of
# about 1 KB and of one with MB megabytes (default 200) of older updates and
# undos before it; each refresh of the undo item in a system menu is timed.
# The work folder (default <build>/bench/journal) receives the journal. The
# figures, with the machine, date and command, go to <build>/bench/journal.tsv;
# scripts/bench_report.py prints the table and writes the section (not with
# --no-doc), every other section as it was.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=101
older_mb=200
work=
write_doc=1
command_line="scripts/bench-journal.sh${*:+ $*}"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --older-mb) older_mb=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --no-doc) write_doc=; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "bench-journal.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

source "$root/scripts/bench-build.sh"
bench_build cardwatch_journal_bench

work=$(realpath -m "${work:-$build/bench/journal}")
mkdir -p "$work"
figures="$build/bench/journal.tsv"
"$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_journal_bench.exe" --runs "$runs" --older-mb "$older_mb" \
  --work "$(windows_path "$work")" >"$figures"
bench_run_facts "$command_line" >>"$figures"
bench_report tables "$figures"
[ -n "$write_doc" ] || exit 0
bench_report doc "$figures" "$root/docs/benchmarks.md"

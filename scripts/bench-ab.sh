#!/usr/bin/env bash
# The search of this tree against the search of an earlier commit, in
# alternating processes on the same logs:
#
#   scripts/bench-ab.sh [--pairs N] [--runs N] REV LOG...
#
# Builds cardwatch_bench of REV (a worktree in build-ab/) and of this tree (the
# folder scripts/bench.sh uses), then runs `cardwatch_bench --parts search` of
# each, one process after the other, N pairs per log (default 5, --runs 3 in
# each process). Each process gives the ratio of CardWatch's search to its own
# baseline in that process; the figure per log is the median over the pairs of
# (this tree's ratio / REV's ratio), so that a slower or faster machine moment
# falls on both. Each ratio is read by its name among the figures the bench
# writes (search.<records>.ratio; scripts/bench_report.py figure), or, from a
# commit whose bench wrote markdown, from its search table's column Ratio.
# LOGs are stand-in logs as scripts/bench.sh makes them (its
# <build>/bench/logs/orivel-N-everyK.ovd), given as Linux paths.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

pairs=5
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --pairs) pairs=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
rev=${1:?usage: bench-ab.sh [--pairs N] [--runs N] REV LOG...}
shift
[ $# -gt 0 ] || { echo "bench-ab.sh: no log given" >&2; exit 2; }
commit=$(git rev-parse --verify "$rev^{commit}")

source "$root/scripts/bench-build.sh"
# This tree in the folder scripts/bench.sh uses; REV beside it, for the same machine.
bench_build cardwatch_bench orivel50
before_src="$root/build-ab/src-${commit:0:12}"
if [ ! -d "$before_src" ]; then
  git worktree add --detach "$before_src" "$commit" >&2
fi
before_build="$before_src/$(basename "$build")"
bench_build_tree "$before_src" "$before_build" cardwatch_bench orivel50

# search_ratio BUILD LOG: one process's ratio of CardWatch's search to its baseline.
search_ratio() {
  local work="$1/bench/ab-work" out="$1/bench/ab-figures.tsv"
  mkdir -p "$work"
  on_display "$root/scripts/wine-run.sh" "$arch" "$1/bin/cardwatch_bench.exe" --parts search \
    --runs "$runs" --runs-large "$runs" --work "$(windows_path "$work")" "$(windows_path "$2")" >"$out" 2>/dev/null
  bench_report figure "$out" 'search.*.ratio' | head -1
}
median() { python3 -c 'import statistics, sys; print("%.3f" % statistics.median(map(float, sys.argv[1:])))' "$@"; }

echo "Search of this tree over the search of ${commit:0:12}, $pairs pairs of processes per log:"
for log in "$@"; do
  quotients=()
  for pair in $(seq 1 "$pairs"); do
    before=$(search_ratio "$before_build" "$log")
    after=$(search_ratio "$build" "$log")
    [ -n "$before" ] && [ -n "$after" ] || { echo "bench-ab.sh: no search ratio from a run on $log" >&2; exit 1; }
    quotient=$(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a / b }')
    quotients+=("$quotient")
    printf '  %s pair %d: before %.3fx, after %.3fx, after/before %s\n' "$(basename "$log")" "$pair" "$before" "$after" \
      "$quotient" >&2
  done
  echo "$(basename "$log"): median after/before $(median "${quotients[@]}") (pairs: ${quotients[*]})"
done

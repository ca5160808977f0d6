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
# falls on both. LOGs are stand-in logs as scripts/bench.sh makes them (its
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

export CARDWATCH_WINE_HOME=${CARDWATCH_WINE_HOME:-$HOME/.cache/cardwatch-bench}
"$root/scripts/setup.sh" >&2
arch=$("$root/scripts/host-arch.sh")
toolchain=()
[ "$arch" = win32 ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake)
suffix=$([ "$arch" = win32 ] && echo "" || echo 64)

# build_bench SOURCE BUILD: cardwatch_bench and the stand-in library of SOURCE.
build_bench() {
  (cd "$1" && cmake -S . -B "$2" -G Ninja "${toolchain[@]}" >/dev/null &&
     cmake --build "$2" --target cardwatch_bench orivel50 -j 2 >&2)
}
before_src="$root/build-ab/src-${commit:0:12}"
if [ ! -d "$before_src" ]; then
  git worktree add --detach "$before_src" "$commit" >&2
fi
build_bench "$before_src" "$before_src/build$suffix-bench"
build_bench "$root" "$root/build$suffix-bench"

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
on_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1024x768x24" "$@"; fi
}
# search_ratio SOURCE LOG: one process's ratio of CardWatch's search to its baseline.
search_ratio() {
  local work="$1/build$suffix-bench/bench/ab-work"
  mkdir -p "$work"
  on_display "$root/scripts/wine-run.sh" "$arch" "$1/build$suffix-bench/bin/cardwatch_bench.exe" --parts search \
    --runs "$runs" --runs-large "$runs" --work "$(windows_path "$work")" "$(windows_path "$2")" 2>/dev/null |
    awk -F'|' '/^### Search/ { table = 1 } table && $4 ~ /[0-9]/ { gsub(/[ x]/, "", $10); print $10; exit }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "Search of this tree over the search of ${commit:0:12}, $pairs pairs of processes per log:"
for log in "$@"; do
  quotients=()
  for pair in $(seq 1 "$pairs"); do
    before=$(search_ratio "$before_src" "$log")
    after=$(search_ratio "$root" "$log")
    [ -n "$before" ] && [ -n "$after" ] || { echo "bench-ab.sh: no search ratio from a run on $log" >&2; exit 1; }
    quotient=$(awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a / b }')
    quotients+=("$quotient")
    echo "  $(basename "$log") pair $pair: before ${before}x, after ${after}x, after/before $quotient" >&2
  done
  echo "$(basename "$log"): median after/before $(printf '%s\n' "${quotients[@]}" | median) (pairs: ${quotients[*]})"
done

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
# The work folder (default <build>/bench/journal) receives the journal.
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
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "bench-journal.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

source "$root/scripts/bench-build.sh"
bench_build cardwatch_journal_bench

work=$(realpath -m "${work:-$build/bench/journal}")
mkdir -p "$work"
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
table="$build/bench/journal.md"
"$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_journal_bench.exe" --runs "$runs" --older-mb "$older_mb" \
  --work "$(windows_path "$work")" >"$table"
cat "$table"
[ -n "$write_doc" ] || exit 0

doc="$root/docs/benchmarks.md"
section="$build/bench/journal-section.md"
{
  cat <<EOF2
## The journal's tail

Measured $(date -u '+%Y-%m-%d %H:%M UTC') with \`$command_line\`, on the $machine_kind;
$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load average $(cut -d' ' -f1-3 /proc/loadavg).

Start-up, every opening of the system menu and the undo itself learn from the journal what undo would
take back. They read it backwards from its end, only as far as the batches that decide, so the journal's
length, which only ever grows, costs nothing. The same last update (10 marks) stands at the end of a
journal of about 1 KB and of one with older updates of 1000 marks, each followed by its undo, before it.
Each figure is one refresh of the undo item in a real system menu, the journal in the system's cache.

Build measured: $build_label.

EOF2
  cat "$table"
  echo
} >"$section"
# The section replaces its earlier text, or goes last.
python3 - "$doc" "$section" <<'PY'
import sys
doc, section = sys.argv[1], open(sys.argv[2], encoding="utf-8").read()
text = open(doc, encoding="utf-8").read()
head = "## The journal's tail\n"
start = text.find(head)
if start < 0:
    text = text.rstrip("\n") + "\n\n" + section
else:
    end = text.find("\n## ", start + len(head))
    text = text[:start] + section + (text[end + 1:] if end >= 0 else "")
open(doc, "w", encoding="utf-8").write(text)
PY
echo "bench-journal.sh: wrote the section to $doc" >&2

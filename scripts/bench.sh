#!/usr/bin/env bash
# Runs CardWatch's benchmarks and writes docs/benchmarks.md:
#
#   scripts/bench.sh [--runs N] [--runs-large N] [--sizes "10000 100000 1000000"]
#                    [--cycles N] [--work DIR] [--no-doc]
#   scripts/bench.sh --soak [--cycles N] [--work DIR] [--no-doc]
#   scripts/bench.sh --logs-only [--sizes ...]   (generates the logs, measures nothing)
#
# Sets the machine up (scripts/setup.sh), builds cardwatch_bench and the
# stand-in library (32-bit, the product as shipped, where this machine runs
# 32-bit code; else the 64-bit test bed: scripts/host-arch.sh), generates the logs (tools/genlog.py) into <build>/bench/logs,
# runs the bench under Wine (on a virtual display when there is none), prints
# the tables and writes them with the machine, date and command to
# docs/benchmarks.md (not with --no-doc). --runs-large applies from 1,000,000
# records on; --work picks the folder the logs are copied into and written
# (default <build>/bench/work; the receipt update flushes to its disk).
#
# Every log lists the same number of rows from record 1: one record in every
# size/5000 is unreceived, none carries the N mark. Beside each, a log of the
# same size without unreceived cards measures the walk alone.
#
# The soak (bench/soak.h) runs on a log of 100,000 records as genlog.py makes
# it by default. With --soak it runs alone, 500 cycles unless --cycles says
# otherwise, and writes only the section "Soak" of docs/benchmarks.md. The
# other runs end with a short soak of 20 cycles (--cycles 0: none) that checks
# the model and prints its figures; they keep the section "Soak", and every other section they do not write, as it was.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

rows=5000
sizes="10000 100000 1000000"
runs=7
runs_large=5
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
    --sizes) sizes=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --no-doc) write_doc=; shift ;;
    --logs-only) logs_only=1; shift ;;
    -h|--help) sed -n '2,26p' "$0"; exit 0 ;;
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
# Wine sees the Linux root as drive Z:.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
# make_log FILE RECORDS EVERY: a log (generated once; the generator is deterministic).
make_log() {
  if [ ! -s "$1" ]; then
    echo "bench.sh: generating $(basename "$1")" >&2
    python3 "$root/tools/genlog.py" "$2" --seed 1 --out "$1.tmp" --unreceived-every "$3" --no-n-marks
    mv "$1.tmp" "$1"
  fi
}
# On a virtual display when there is none.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  fi
}
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
wine_version=$(source "$root/scripts/wine-env.sh" "$arch"; "$cw_wine" --version 2>/dev/null || echo unknown)
machine_line="Machine: $machine_kind; $cpu, $(nproc) cores shared with other work;
kernel $(uname -r); $wine_version; windows on Xvfb when there is no display."
doc="$root/docs/benchmarks.md"

soak_log="$bench_dir/logs/orivel-$soak_records-soak.ovd"
soak_md="$bench_dir/soak.md"
# run_soak CYCLES: the soak on its log; its report goes to $soak_md.
make_soak_log() {
  if [ ! -s "$soak_log" ]; then
    echo "bench.sh: generating $(basename "$soak_log")" >&2
    python3 "$root/tools/genlog.py" "$soak_records" --seed 1 --out "$soak_log.tmp"
    mv "$soak_log.tmp" "$soak_log"
  fi
}
run_soak() {
  make_soak_log
  on_display "$root/scripts/wine-run.sh" "$arch" "$build/bin/cardwatch_bench.exe" --soak "$(windows_path "$soak_log")" \
    --cycles "$1" --work "$(windows_path "$work")" >"$soak_md"
  name_the_build "$soak_md"
}
# Every section of the document that this run does not write (written by
# --soak, by other scripts or by hand), as it stands.
kept_sections() {
  [ -f "$doc" ] || return 0
  awk '/^## / { inside = ($0 != "## What is measured" && $0 != "## Results") } inside' "$doc"
}

if [ -n "$soak_only" ]; then
  cycles=${cycles:-500}
  run_soak "$cycles"
  cat "$soak_md"
  [ -n "$write_doc" ] || exit 0
  section="$bench_dir/soak-section.md"
  {
    cat <<EOF
## Soak

Measured $(date -u '+%Y-%m-%d %H:%M UTC') with \`$command_line\`.

$machine_line

One main dialog (\`CCardWatchDlg\`, created in the bench's process from its template, as in the
benchmarks above) stays open while $cycles cycles run on a log of $soak_records records from
\`tools/genlog.py $soak_records --seed 1\` (about a third unreceived, some with the N mark), whose every
37th record refuses writes (\`refuse_write\` in \`orivel.ctl\`). Each cycle, drawn from a fixed random
sequence: the hide-N box ticked or cleared, a search from a random start record, a click on a random
sortable header (No, Freq, Mode or Code), 0 to 50 random rows ticked, an update with a random mark
(0x21 to 0x7E). Message boxes go to a sink. After every cycle the log file is compared with a model:
the original bytes with the receipt mark (the QSL field's third byte) of every ticked record whose
write held, and nothing else; the messages and the rows left must agree with the model's count of
held and refused writes too. The counters are read after cycle 10, every 100 cycles and at the end;
growth per cycle is from cycle 10 to the end. Targets: under 1 KiB of private bytes a cycle, no
growth of handles or of GDI and USER objects, no difference from the model.

EOF
    cat "$soak_md"
  } >"$section"
  if [ -f "$doc" ] && grep -qx '## Soak' "$doc"; then
    # The old section is replaced where it stands; the rest stays as it is.
    awk -v section="$section" '
      /^## / {
        inside = 0
        if ($0 == "## Soak") {
          inside = 1
          while ((getline line < section) > 0) print line
          print ""
        }
      }
      !inside' "$doc" >"$doc.tmp"
  else
    { if [ -s "$doc" ]; then cat "$doc"; echo; fi; cat "$section"; } >"$doc.tmp"
  fi
  mv "$doc.tmp" "$doc"
  echo "bench.sh: wrote the section Soak of docs/benchmarks.md" >&2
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
     --runs "$runs" --runs-large "$runs_large" --work "$(windows_path "$work")" "${logs[@]}")
tables="$bench_dir/tables.md"
on_display "${run[@]}" >"$tables"
name_the_build "$tables"
cat "$tables"
cycles=${cycles:-20}
if [ "$cycles" -gt 0 ]; then
  # A short soak: it stops the run if anything differs from its model.
  run_soak "$cycles"
  echo "### Short soak ($cycles cycles; docs/benchmarks.md keeps its section Soak from bench.sh --soak)"
  echo
  cat "$soak_md"
fi

[ -n "$write_doc" ] || exit 0
kept="$bench_dir/kept-sections.md"
kept_sections >"$kept"
{
  cat <<EOF
# Benchmarks

Measured $(date -u '+%Y-%m-%d %H:%M UTC') with \`$command_line\`.

$machine_line
Work folder on $(df -PT "$work" | awk 'NR == 2 { print $2 }').

Build measured: $build_label. \`scripts/bench.sh\` measures the shipped 32-bit product where the
machine runs 32-bit code, the 64-bit test bed elsewhere; each table's heading names its build.

Times are medians of $runs runs ($runs_large for logs of 1,000,000 records or more). Each run times
CardWatch and its baseline back to back (which goes first alternates), and the ratio is the median of
the runs' own ratios, so that load from the rest of the machine falls on both sides alike. On a
shared machine single runs still vary by tens of per cent: read the ratios, not the absolute times.

## What is measured

Logs come from \`tools/genlog.py N --unreceived-every N/$rows --no-n-marks\`, so a search from
record 1 lists $rows rows and walks the whole log. Each log is copied into a work folder as
\`orivel.ovd\` (afresh before every update run, so receipt marks never pile up).

- **Search**: the real main dialog (\`CCardWatchDlg\`, created in the bench's process from its
  template, shown), start box "1", a click on the Search button (\`BM_CLICK\`); the time until the
  click returns, when the count box is filled. Baseline: \`LoadLibrary\`, the probe open and
  close, the open, \`ORV_readv\` over the same records in a bare loop, the same rows' twelve texts
  (taken beforehand) put into a bare list of the same styles, font and columns (one
  \`LVM_INSERTITEM\` and eleven \`LVM_SETITEMTEXT\` per row, redraw off), close, \`FreeLibrary\`.
  Target: at most 1.2 times the baseline.
- **Walk cost**: a search through a log of the same size without unreceived cards walks every
  record and lists nothing; the baseline is the bare walk. Per record, and marginal from one size
  to the next: the same figure at every size means the walk grows linearly with the log.
- **Sort**: a header click (\`LVN_COLUMNCLICK\`) on No, then on Mode, over the $rows rows, against
  \`ListView_SortItems\` on the bare list with a comparison over keys taken beforehand, in the
  same direction and from the same order (the bench checks both lists end in the same order).
  Target: at most 2 times the baseline.
- **Update**: 1000 of the rows ticked (every fifth), mark "*", a click on the Update button
  (message boxes go to a sink). CardWatch reads every ticked record before the first write (to
  check it still holds the row's contact with a blank mark, and for the old byte the journal
  keeps), puts all the batch's write lines into the journal with one flush (\`CardWatch.journal\`
  in the work folder, removed before each run), writes, reads every record back after writing
  it, puts the outcome lines and the end line into the journal with one more flush, and takes
  the rows it wrote off the list. Three baselines, none with a journal: the bare writes
  (\`LoadLibrary\`, open, 1000 \`QSL_Rcv\`, close, \`FreeLibrary\`); the bare writes plus the bare
  list's own deletes of the same rows (redraw off, bottom up); and the whole update as bare calls
  (the ticked rows found by their check state, their contacts read from the list, each record read
  and checked before its write and read back after it, the rows it held in deleted). All in the
  stand-in library's two modes (\`flush_writes\` in \`orivel.ctl\`): every mark flushed to the work
  folder's disk, as a library that writes through does, or none (\`--work\` on a tmpfs shows the
  processor's share). Target: at most 1.1 times the update without a journal, so that what is
  judged is what the journal and CardWatch's own code add to the work the result needs. Reported
  beside it: the journal's flushes per update and its time.
- **Find by call**: the find box over the $rows listed rows (\`WM_SYSCOMMAND\` of its menu item,
  the call typed up to its last character), the time from that last character (\`WM_CHAR\` to
  the box's edit) to the selected row, for the call whose first match lies deepest in the list,
  and for a character that begins no call. Baseline: the list's own find (\`LVM_FINDITEM\`,
  partial match, on the same row's No text, the only column it searches) and the same selection
  and scrolling. No target: the ratio is reported. Beside it, a received call that no listed row
  holds, typed whole: no row matches and the contacts the search kept answer through their index by
  call (target: within 2 times the no-match keystroke of the program before it kept them).
- **Kept contacts**: what the search keeps of the records it reads and does not list, for the find
  box: their number, the bytes their store holds and the most it held at once, and the committed
  private bytes after the search less before, and at their peak during it (sampled about every
  millisecond), on each side (target: under 32 MB at 1,000,000 records in the 32-bit product). The
  search table says when the index by call was complete after the click returned: the search
  leaves it to the window's first idle moment, and the bench asks for it once the list has painted.
- **Soak**: the section Soak at the end, written by \`scripts/bench.sh --soak\` alone (500 cycles of
  search, sort, tick and update in one dialog, the log checked against a model after every cycle).
- **Memory**: one fresh process per figure; working set before the search against the peak
  working set after it (\`GetProcessMemoryInfo\`), set beside the bytes of the list's own texts.
  The stand-in library reads the whole log into memory while it is open, so the peak grows with
  the log on both sides; the list's own share is what stays after the search.

## Results

EOF
  cat "$tables"
  if [ -s "$kept" ]; then
    echo
    cat "$kept"
  fi
} >"$doc.tmp"
mv "$doc.tmp" "$doc"
echo "bench.sh: wrote docs/benchmarks.md" >&2

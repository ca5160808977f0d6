#!/usr/bin/env python3
"""The benchmarks' report: the figures a bench program writes made into the
tables and sections of docs/benchmarks.md.

  bench_report.py tables FIGURES          the tables, to standard output
  bench_report.py doc FIGURES DOC         writes the sections of DOC that the
                                          figures make; the others stay as
                                          they are
  bench_report.py figure FIGURES NAME...  figures by name (shell patterns
                                          such as 'search.*.ratio'), one
                                          value a line, in the file's order

FIGURES holds one figure a line: a stable name, a TAB, the value. The first
line, "report", names the bench that wrote them (bench/bench_support.h:
Figures): bench (cardwatch_bench: search, sort, walk, update, find,
memory), soak (cardwatch_bench --soak) or journal (cardwatch_journal_bench).
The bench scripts add run.* lines: how, where and when they measured.

What is measured and every target are written here, and only here.
"""
import fnmatch
import os
import re
import sys

# Targets: CardWatch's time over its baseline's, at most.
SEARCH_TARGET = 1.05
SORT_TARGET = 1.2
UPDATE_TARGET = 1.1
# Figures with a target in the prose only, reported but not judged here.
FIND_RECEIVED_TARGET = 2  # the received-call keystroke over the no-match one of the program before
KEPT_TARGET_MB = 32  # private bytes the kept contacts may add at 1,000,000 records (32-bit product)
# The soak: growth a cycle.
SOAK_PRIVATE_BYTES_TARGET = 1024
# The journal's tail: large over small, and the large journal's time.
JOURNAL_SAME_COST_TARGET = 1.5
JOURNAL_LARGE_TARGET_MS = 5

BYTES_PER_MIB = 1024 * 1024
NS_PER_MS = 1e6

# The stand-in library's flush_writes values, as the update table names them.
LIBRARY_MODES = (("each", "each write flushed"), ("never", "never flushed"))
SORT_COLUMNS = (("no", "No"), ("mode", "Mode"))

MEASURED_HEADING = "## What is measured"
RESULTS_HEADING = "## Results"
SOAK_HEADING = "## Soak"
JOURNAL_HEADING = "## The journal's tail"


class Figures:
    """The figures of one file, by name."""

    def __init__(self, text):
        self.values = {}
        for number, line in enumerate(text.splitlines(), 1):
            if not line.strip():
                continue
            name, tab, value = line.partition("\t")
            if not tab:
                raise ValueError("line %d is not a figure (name, TAB, value): %r" % (number, line))
            if name in self.values:
                raise ValueError("figure %s given twice (line %d)" % (name, number))
            self.values[name] = value

    def has(self, name):
        return name in self.values

    def text(self, name):
        if name not in self.values:
            raise KeyError("no figure " + name)
        return self.values[name]

    def num(self, name):
        return float(self.text(name))

    def count(self, name):
        return int(self.text(name))

    def matching(self, pattern):
        return [(name, value) for name, value in self.values.items() if fnmatch.fnmatchcase(name, pattern)]

    def sizes(self, part):
        """The record counts that the part's figures (part.<records>.*) name, smallest first."""
        found = set()
        for name in self.values:
            fields = name.split(".")
            if len(fields) > 2 and fields[0] == part and fields[1].isdigit():
                found.add(int(fields[1]))
        return sorted(found)

    def kind(self):
        return self.text("report")


def read_figures(path):
    with open(path, encoding="utf-8") as f:
        return Figures(f.read())


# ---- numbers and verdicts ----

def fixed(value, decimals):
    return "%.*f" % (decimals, value)


def grouped(value):
    return "{:,}".format(value)


def mib(count):
    return fixed(count / BYTES_PER_MIB, 2)


def times(value):
    """A ratio as the tables give it: 1.04x."""
    return fixed(value, 2) + "x"


def target_text(target):
    return "%gx" % target


def verdict(met, detail=""):
    word = "met" if met else "**missed**"
    return "%s (%s)" % (word, detail) if detail else word


def optional_times(fig, name):
    """A ratio the figures of older benches lack: "-" then."""
    return times(fig.num(name)) if fig.has(name) else "-"


def ratio_verdict(ratio, target):
    met = ratio <= target
    return verdict(met, ("<= " if met else "> ") + target_text(target))


def ordinal(n):
    if 10 <= n % 100 <= 20:
        return "%dth" % n
    return "%d%s" % (n, {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th"))


def table(header, align, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join(align) + "|"]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines) + "\n"


def heading(fig, title):
    """A table's heading, naming the build the figures came from."""
    build = fig.values.get("run.build")
    return "### %s%s\n\n" % (title, ", " + build if build else "")


# ---- cardwatch_bench: the tables ----

def search_and_sort_tables(fig):
    out = heading(fig, "Search from record 1 (median ms)")
    out += ("Ratio: the median of the run-by-run ratios (the two sides of a run ran back to back). Fastest: "
            "CardWatch's fastest run over the baseline's fastest (on a shared host a run may land on a processor "
            "that is slower for all it runs; the fastest of each side is the work without that).\n\n"
            "Index ready: how long after CardWatch's click returned the index of the contacts it read and did "
            "not list was complete (the search leaves it to the window's first idle moment; here the bench asks "
            "for it once the list has painted, as the find box would, and waits). Awards ready: the same for "
            "the award keys its received cards confirm, reckoned beside the index on a thread of their own "
            "(the find box's word after Enter waits for them).\n\n")
    rows = []
    for n in fig.sizes("search"):
        log, at = "log.%d." % n, "search.%d." % n
        ratio = fig.num(at + "ratio")
        rows.append([grouped(n), fig.count(log + "runs"), fig.count(log + "rows"),
                     grouped(fig.count(log + "records_walked")), fixed(fig.num(at + "cardwatch_ms"), 1),
                     fixed(fig.num(at + "baseline_ms"), 1), fixed(fig.num(at + "baseline_walk_ms"), 1),
                     fixed(fig.num(at + "baseline_insert_ms"), 1), times(ratio), ratio_verdict(ratio, SEARCH_TARGET),
                     optional_times(fig, at + "fastest_ratio"), fixed(fig.num(at + "index_ready_ms"), 1),
                     fixed(fig.num(at + "awards_ready_ms"), 1) if fig.has(at + "awards_ready_ms") else "-"])
    out += table(["Records", "Runs", "Rows", "Records walked", "CardWatch", "Baseline", "of which walk",
                  "of which insert", "Ratio", "Target", "Fastest", "Index ready", "Awards ready"],
                 ["---:"] * 9 + ["---", "---:", "---:", "---:"], rows) + "\n"

    out += heading(fig, "Sort of the listed rows (median ms)")
    out += "First click on No (descending), then on Mode (ascending), as after the program starts.\n\n"
    rows = []
    for n in fig.sizes("sort"):
        for key, column in SORT_COLUMNS:
            at = "sort.%d.%s." % (n, key)
            ratio = fig.num(at + "ratio")
            rows.append([grouped(n), column, fixed(fig.num(at + "cardwatch_ms"), 1),
                         fixed(fig.num(at + "baseline_ms"), 1), times(ratio), ratio_verdict(ratio, SORT_TARGET)])
    out += table(["Records", "Column", "CardWatch", "Baseline", "Ratio", "Target"],
                 ["---:", "---", "---:", "---:", "---:", "---"], rows) + "\n"
    return out


def walk_table(fig):
    out = heading(fig, "Walk cost: a search that lists nothing (median ms)")
    out += ("Logs without unreceived cards: CardWatch's search walks the whole log and lists no row; the "
            "baseline is the bare walk of the search baseline. Marginal: the growth of the median time from the "
            "previous size over the records added; the same figure at every size means the walk grows "
            "linearly.\n\n")
    rows = []
    previous = None
    for n in fig.sizes("walk"):
        at = "walk.%d." % n
        own, base = fig.num(at + "cardwatch_ms"), fig.num(at + "baseline_ms")
        marginal = base_marginal = "-"
        if previous is not None:
            added = n - previous[0]
            marginal = fixed((own - previous[1]) * NS_PER_MS / added, 0)
            base_marginal = fixed((base - previous[2]) * NS_PER_MS / added, 0)
        rows.append([grouped(n), fig.count(at + "runs"), fixed(own, 1), fixed(base, 1), times(fig.num(at + "ratio")),
                     optional_times(fig, at + "fastest_ratio"), fixed(own * NS_PER_MS / n, 0),
                     fixed(base * NS_PER_MS / n, 0), marginal, base_marginal])
        previous = (n, own, base)
    out += table(["Records", "Runs", "CardWatch", "Baseline", "Ratio", "Fastest", "CardWatch ns/record",
                  "Baseline ns/record", "CardWatch marginal ns/record", "Baseline marginal ns/record"], ["---:"] * 10,
                 rows) + "\n"
    return out


def update_table(fig):
    out = heading(fig, "Receipt update of %d ticked rows (median ms)" % fig.count("bench.ticked_rows"))
    out += ("In each of the library's two modes: every mark flushed to the disk, or none. No journal: the "
            "baseline, the whole update as bare calls without a journal (see \"What is measured\"); the target is "
            "judged against it.\n\n"
            "Flushes: the journal's in one update, counted, and the library's, one per write in the first mode. "
            "Journal: the median time of its writes and flushes within the update.\n\n")
    rows = []
    for n in fig.sizes("update"):
        for key, mode in LIBRARY_MODES:
            at = "update.%d.%s." % (n, key)
            ratio = fig.num(at + "ratio")
            rows.append([grouped(n), mode, fig.count("log.%d.runs" % n), fixed(fig.num(at + "cardwatch_ms"), 1),
                         fixed(fig.num(at + "baseline_ms"), 1), times(ratio), ratio_verdict(ratio, UPDATE_TARGET),
                         fig.count(at + "journal_flushes"), fixed(fig.num(at + "journal_ms"), 1),
                         fig.count(at + "library_flushes")])
    out += table(["Records", "Library", "Runs", "CardWatch", "No journal", "Ratio", "Target", "Journal flushes",
                  "Journal ms", "Library flushes"],
                 ["---:", "---", "---:", "---:", "---:", "---:", "---", "---:", "---:", "---:"], rows) + "\n"
    return out


def find_tables(fig):
    out = heading(fig, "Find by call: a typed character to the selected row (median ms)")
    out += ("The find box over the %d listed rows: the last character of the call whose first match lies deepest "
            "in the list, and a character that begins no call (every row read in vain). Baseline: the list's own "
            "find (`LVM_FINDITEM`, partial match of the item text, here the same row's No text) and the same "
            "selection and scrolling.\n\n" % fig.count("bench.expected_rows"))
    rows = []
    for n in fig.sizes("find"):
        at = "find.%d." % n
        for case, row, key in (("call " + fig.text(at + "deep.call"), str(fig.count(at + "deep.row")), "deep."),
                               ("no match", "-", "none.")):
            rows.append([grouped(n), case, row, fixed(fig.num(at + key + "cardwatch_ms"), 2),
                         fixed(fig.num(at + key + "baseline_ms"), 2), times(fig.num(at + key + "ratio"))])
    out += table(["Records", "Case", "Row", "CardWatch", "Baseline", "Ratio"],
                 ["---:", "---", "---:", "---:", "---:", "---:"], rows) + "\n"
    out += ("A received call that no listed row holds, typed whole: no row matches, and the contacts the search "
            "kept say why (the status line as shown). Against the no-match character above, which every row and "
            "the kept contacts' index answer as well.\n\n")
    rows = []
    for n in fig.sizes("find"):
        at = "find.%d." % n
        rows.append([grouped(n), grouped(fig.count(at + "kept_contacts")), fig.text(at + "received.call"),
                     fixed(fig.num(at + "received.cardwatch_ms"), 2), fixed(fig.num(at + "none.cardwatch_ms"), 2),
                     fig.text(at + "received.status")])
    out += table(["Records", "Kept contacts", "Call", "CardWatch", "No match", "Status line"],
                 ["---:", "---:", "---", "---:", "---:", "---"], rows) + "\n"

    out += heading(fig, "A bureau batch: Enter in the find box to the tick (ms)")
    out += ("%d cards, the calls of rows spread over the %d listed rows in a shuffled order, each typed whole into "
            "the find box and ticked with Enter (a station's first open contact where it has several); every Enter "
            "of every run.\n\n" % (fig.count("bench.bureau_cards"), fig.count("bench.expected_rows")))
    rows = [[grouped(n), fig.count("bureau.%d.enters" % n), fixed(fig.num("bureau.%d.median_ms" % n), 2),
             fixed(fig.num("bureau.%d.slowest_ms" % n), 2)] for n in fig.sizes("bureau")]
    out += table(["Records", "Enters", "Median", "Slowest"], ["---:"] * 4, rows) + "\n"
    return out


def memory_tables(fig):
    out = heading(fig, "Memory of a search (MiB; each side in a fresh process)")
    out += ("Peak growth: peak working set after the search less the working set before it; it holds the "
            "library's copy of the log while the log is open. Retained: working set right after the search less "
            "before (the library is unloaded by then): the list's own share. The list's overhead is what the "
            "retained growth holds beyond the texts.\n\n")
    rows = []
    for n in fig.sizes("memory"):
        at = "memory.%d." % n
        rows.append([grouped(n), mib(fig.count("log.%d.bytes" % n)), mib(fig.count(at + "working_set_before")),
                     mib(fig.count(at + "cardwatch.peak_growth")), mib(fig.count(at + "baseline.peak_growth")),
                     mib(fig.count(at + "cardwatch.retained")), mib(fig.count(at + "baseline.retained")),
                     mib(fig.count(at + "list_text_bytes")),
                     mib(fig.count(at + "cardwatch.retained") - fig.count(at + "list_text_bytes"))])
    out += table(["Records", "Log file", "Working set before", "CardWatch peak growth", "Baseline peak growth",
                  "CardWatch retained", "Baseline retained", "List texts", "CardWatch list overhead"],
                 ["---:"] * 9, rows) + "\n"

    out += heading(fig, "The contacts a search keeps (each side in a fresh process)")
    out += ("What the search read and did not list, kept for the find box until the next search: the entries, "
            "the bytes their store holds (text blocks, entries with their packed codes, the index by call) and bytes "
            "per entry. Private bytes: committed private memory after the search (its index and its awards "
            "complete, the country file read) less before it, on each side; "
            "peak: the most sampled during the search (about every millisecond) less before, which holds the "
            "library's copy of the log while it is open. Store peak: the most the store held at once, while its "
            "index grew (old and new table together).\n\n")
    rows = []
    for n in fig.sizes("memory"):
        at = "memory.%d." % n
        entries = fig.count(at + "kept_entries")
        per_entry = fig.count(at + "store_bytes") / entries if entries > 0 else 0.0
        rows.append([grouped(n), grouped(entries), mib(fig.count(at + "store_bytes")) + " MiB",
                     fixed(per_entry, 1) + " B", mib(fig.count(at + "store_peak_bytes")) + " MiB"] +
                    [mib(fig.count(at + side + figure)) + " MiB"
                     for figure in ("private_growth", "private_peak_growth") for side in ("cardwatch.", "baseline.")])
    out += table(["Records", "Kept entries", "Store", "Per entry", "Store peak",
                  "CardWatch private bytes, after less before", "Baseline private bytes, after less before",
                  "CardWatch peak private bytes", "Baseline peak private bytes"], ["---:"] * 9, rows) + "\n"
    return out


def bench_tables(fig):
    """The tables of the parts the figures hold, in the report's order."""
    out = ""
    if fig.sizes("search"):
        out += search_and_sort_tables(fig)
    if fig.sizes("walk"):
        out += walk_table(fig)
    if fig.sizes("update"):
        out += update_table(fig)
    if fig.sizes("find"):
        out += find_tables(fig)
    if fig.sizes("memory"):
        out += memory_tables(fig)
    return out


# ---- cardwatch_bench: the document's head and what is measured ----

def machine_lines(fig):
    return ("Machine: %s; %s, %s cores shared with other work;\nkernel %s; %s; windows on Xvfb when there is no "
            "display.\n" % (fig.text("run.machine"), fig.text("run.cpu"), fig.text("run.cores"),
                            fig.text("run.kernel"), fig.text("run.wine")))


def bench_head(fig):
    return ("# Benchmarks\n\n"
            "Measured %s with `%s`.\n\n" % (fig.text("run.date"), fig.text("run.command")) +
            machine_lines(fig) +
            "Work folder on %s.\n\n" % fig.text("run.work_fs") +
            "Build measured: %s. `scripts/bench.sh` measures the shipped 32-bit product where the\n"
            "machine runs 32-bit code, the 64-bit test bed elsewhere; each table's heading names its build.\n\n"
            % fig.text("run.build") +
            "Times are medians of %d runs (%d for logs of %s records or more). Each run times\n"
            "CardWatch and its baseline back to back (which goes first alternates), and the ratio is the median of\n"
            "the runs' own ratios, so that load from the rest of the machine falls on both sides alike. On a\n"
            "shared machine single runs still vary by tens of per cent: read the ratios, not the absolute times.\n"
            % (fig.count("bench.runs"), fig.count("bench.runs_large"), grouped(fig.count("bench.large_from"))))


def what_is_measured(fig):
    rows = fig.count("bench.expected_rows")
    ticked = fig.count("bench.ticked_rows")
    return MEASURED_HEADING + """

Logs come from `tools/genlog.py N --unreceived-every N/{rows} --no-n-marks`, so a search from
record 1 lists {rows} rows and walks the whole log. Each log is copied into a work folder as
`orivel.ovd` (afresh before every update run, so receipt marks never pile up).

- **Search**: the real main dialog (`CCardWatchDlg`, created in the bench's process from its
  template, shown), start box "1", a click on the Search button (`BM_CLICK`); the time until the
  click returns, when the count box is filled. Baseline: `LoadLibrary`, the probe open and
  close, the open, `ORV_readv` over the same records in a bare loop, the same rows' twelve texts
  (taken beforehand) put into a bare list of the same styles, font and columns (one
  `LVM_INSERTITEM` and eleven `LVM_SETITEMTEXT` per row, redraw off), close, `FreeLibrary`.
  Target: at most {search} times the baseline.
- **Walk cost**: a search through a log of the same size without unreceived cards walks every
  record and lists nothing; the baseline is the bare walk. Per record, and marginal from one size
  to the next: the same figure at every size means the walk grows linearly with the log.
- **Sort**: a header click (`LVN_COLUMNCLICK`) on No, then on Mode, over the {rows} rows, against
  `ListView_SortItems` on the bare list with a comparison over keys taken beforehand, in the
  same direction and from the same order (the bench checks both lists end in the same order).
  Target: at most {sort} times the baseline.
- **Update**: {ticked} of the rows ticked (one in every {every}), mark "{mark}", a click on the
  Update button (message boxes go to a sink). CardWatch reads every ticked record before the
  first write (to check it still holds the row's contact with a blank mark, and for the old byte
  the journal keeps), puts all the batch's write lines into the journal with one flush
  (`CardWatch.journal` in the work folder, removed before each run), writes, reads every record
  back after writing it, puts the outcome lines and the end line into the journal with one more
  flush, and takes the rows it wrote off the list. Baseline: the whole update as bare calls,
  without a journal (the ticked rows found by their check state, their contacts read from the
  list, each record read and checked before its write and read back after it, the rows it held
  in deleted from the bottom up, redraw off). Both in the stand-in library's two modes
  (`flush_writes` in `orivel.ctl`): every mark flushed to the work folder's disk, as a library
  that writes through does, or none (`--work` on a tmpfs shows the processor's share). Target:
  at most {update} times the baseline, so that what is judged is what the journal and
  CardWatch's own code add to the work the result needs. Reported beside it: the journal's
  flushes per update and its time.
- **Find by call**: the find box over the {rows} listed rows (`WM_SYSCOMMAND` of its menu item,
  the call typed up to its last character), the time from that last character (`WM_CHAR` to
  the box's edit) to the selected row, for the call whose first match lies deepest in the list,
  and for a character that begins no call. Baseline: the list's own find (`LVM_FINDITEM`,
  partial match, on the same row's No text, the only column it searches) and the same selection
  and scrolling. No target: the ratio is reported. Beside it, a received call that no listed row
  holds, typed whole: no row matches and the contacts the search kept answer through their index by
  call (target: within {received} times the no-match keystroke of the program before it kept them).
- **Kept contacts**: what the search keeps of the records it reads and does not list, for the find
  box: their number, the bytes their store holds and the most it held at once, and the committed
  private bytes after the search less before, and at their peak during it (sampled about every
  millisecond), on each side (target: under {kept} MB at 1,000,000 records in the 32-bit product). The
  search table says when the index by call was complete after the click returned: the search
  leaves it to the window's first idle moment, and the bench asks for it once the list has painted;
  and when the award keys the kept received cards confirm were, reckoned beside it on a thread of
  their own.
- **Soak**: the section Soak at the end, written by `scripts/bench.sh --soak` alone (500 cycles of
  search, sort, tick and update in one dialog, the log checked against a model after every cycle).
- **Memory**: one fresh process per figure; working set before the search against the peak
  working set after it (`GetProcessMemoryInfo`), set beside the bytes of the list's own texts.
  The stand-in library reads the whole log into memory while it is open, so the peak grows with
  the log on both sides; the list's own share is what stays after the search.
""".format(rows=rows, ticked=ticked, every=fig.count("bench.ticked_every"), mark=fig.text("bench.receipt_mark"),
           search="%g" % SEARCH_TARGET, sort="%g" % SORT_TARGET, update="%g" % UPDATE_TARGET,
           received="%g" % FIND_RECEIVED_TARGET, kept=KEPT_TARGET_MB)


# ---- the soak ----

SOAK_COUNTERS = (("Private bytes", "private_bytes", SOAK_PRIVATE_BYTES_TARGET),
                 ("Handles", "handles", 0),
                 ("GDI objects", "gdi_objects", 0),
                 ("USER objects", "user_objects", 0))


def soak_target_text(target):
    return "under %g KiB" % (target / 1024) if target > 0 else "none"


def soak_samples(fig):
    cycles = set()
    for name, _ in fig.matching("soak.sample.*"):
        cycles.add(int(name.split(".")[2]))
    return sorted(cycles)


def soak_tables(fig):
    mismatches = fig.count("soak.model_mismatches")
    model = ("the log matched the model after every cycle" if mismatches == 0 else
             "**differed after %d cycles**: %s" % (mismatches, fig.text("soak.first_mismatch")))
    out = table(["Cycles", "Records", "Records refusing writes", "Rows listed", "Rows ticked", "Marks written",
                 "Writes refused", "Searches listing nothing", "Median cycle", "Model check"],
                ["---:"] * 9 + ["---"],
                [[fig.count("soak.cycles"), fig.count("soak.records"), fig.count("soak.refusing_records"),
                  fig.count("soak.rows_listed"), fig.count("soak.rows_ticked"), fig.count("soak.marks_written"),
                  fig.count("soak.writes_refused"), fig.count("soak.empty_searches"),
                  fixed(fig.num("soak.median_cycle_ms"), 0) + " ms", model]]) + "\n"
    samples = soak_samples(fig)
    first, last = samples[0], samples[-1]
    cycles = last - first
    rows = []
    for label, key, target in SOAK_COUNTERS:
        a = fig.count("soak.sample.%d.%s" % (first, key))
        b = fig.count("soak.sample.%d.%s" % (last, key))
        growth = (b - a) / cycles if cycles > 0 else 0.0
        met = growth < target if target > 0 else b <= a
        rows.append([label, a, b, fixed(growth, 1 if target > 0 else 3), soak_target_text(target), verdict(met)])
    out += table(["Counter", "After cycle %d" % first, "After cycle %d" % last, "Growth per cycle", "Target",
                  "Verdict"], ["---", "---:", "---:", "---:", "---", "---"], rows)
    out += "\nAll samples:\n\n"
    out += table(["After cycle"] + [label for label, _, _ in SOAK_COUNTERS], ["---:"] * 5,
                 [[cycle] + [fig.count("soak.sample.%d.%s" % (cycle, key)) for _, key, _ in SOAK_COUNTERS]
                  for cycle in samples])
    out += "\nHow the counters were read here: %s.\n" % fig.text("soak.counters_source")
    return out


def soak_section(fig):
    first = fig.count("soak.first_sample_cycle")
    return (SOAK_HEADING + "\n\n"
            "Measured %s with `%s`.\n\n" % (fig.text("run.date"), fig.text("run.command")) +
            machine_lines(fig) + "\n" +
            """One main dialog (`CCardWatchDlg`, created in the bench's process from its template, as in the
benchmarks above) stays open while {cycles} cycles run on a log of {records} records from
`{log}` (about a third unreceived, some with the N mark), whose every
{refuse} record refuses writes (`refuse_write` in `orivel.ctl`). Each cycle, drawn from a fixed random
sequence: the hide-N box ticked or cleared, a search from a random start record, a click on a random
sortable header (No, Freq, Mode or Code), 0 to {ticks} random rows ticked, an update with a random mark
(0x21 to 0x7E). Message boxes go to a sink. After every cycle the log file is compared with a model:
the original bytes with the receipt mark (the QSL field's third byte) of every ticked record whose
write held, and nothing else; the messages and the rows left must agree with the model's count of
held and refused writes too. The counters are read after cycle {first}, every {every} cycles and at the end;
growth per cycle is from cycle {first} to the end. Targets: {target} of private bytes a cycle, no
growth of handles or of GDI and USER objects, no difference from the model.

""".format(cycles=fig.count("soak.cycles"), records=fig.count("soak.records"), log=fig.text("run.soak_log"),
           refuse=ordinal(fig.count("soak.refuse_every")), ticks=fig.count("soak.most_ticks"), first=first,
           every=fig.count("soak.sample_every"), target=soak_target_text(SOAK_PRIVATE_BYTES_TARGET)) +
            soak_tables(fig))


# ---- the journal's tail ----

def journal_tables(fig):
    small_ms, large_ms, ratio = fig.num("journal.small.ms"), fig.num("journal.large.ms"), fig.num("journal.ratio")
    older_mb = fig.count("journal.older_mb")
    out = table(["Journal", "Bytes", "Undo item refreshed (median of %d, ms)" % fig.count("journal.runs"),
                 "Marks offered"], ["---", "---:", "---:", "---:"],
                [["the last update alone", fig.count("journal.small.bytes"), fixed(small_ms, 3),
                  fig.count("journal.small.marks_offered")],
                 ["%d MB of older updates and undos before it" % older_mb, fig.count("journal.large.bytes"),
                  fixed(large_ms, 3), fig.count("journal.large.marks_offered")]])
    out += ("\nLarge over small: %s (target within %s: %s); at %d MB: %s ms (target under %g ms: %s).\n" %
            (times(ratio), target_text(JOURNAL_SAME_COST_TARGET), verdict(ratio <= JOURNAL_SAME_COST_TARGET),
             older_mb, fixed(large_ms, 3), JOURNAL_LARGE_TARGET_MS, verdict(large_ms < JOURNAL_LARGE_TARGET_MS)))
    return out


def journal_section(fig):
    return (JOURNAL_HEADING + "\n\n"
            "Measured %s with `%s`, on the %s;\n%s, load average %s.\n\n" %
            (fig.text("run.date"), fig.text("run.command"), fig.text("run.machine"), fig.text("run.cpu"),
             fig.text("run.load_average")) +
            """Start-up, every opening of the system menu and the undo itself learn from the journal what undo would
take back. They read it backwards from its end, only as far as the batches that decide, so the journal's
length, which only ever grows, costs nothing. The same last update ({last} marks) stands at the end of a
journal of about 1 KB and of one with older updates of {older} marks, each followed by its undo, before it.
Each figure is one refresh of the undo item in a real system menu, the journal in the system's cache.

Build measured: {build}.

""".format(last=fig.count("journal.last_marks"), older=fig.count("journal.older_marks"), build=fig.text("run.build")) +
            journal_tables(fig))


# ---- the document ----

# What each bench gives: its tables alone, the sections it writes, and
# whether those lead the document (the head before the first section
# replaced, every other section after them) or each replaces its earlier
# text where it stands (or goes last).
def bench_sections(fig):
    return [bench_head(fig), what_is_measured(fig), RESULTS_HEADING + "\n\n" + bench_tables(fig)]


REPORTS = {
    "bench": (bench_tables, bench_sections, True),
    "soak": (soak_tables, lambda fig: [soak_section(fig)], False),
    "journal": (journal_tables, lambda fig: [journal_section(fig)], False),
}


def report_of(fig):
    kind = fig.kind()
    if kind not in REPORTS:
        raise ValueError("no report is made of %s figures" % kind)
    return REPORTS[kind]


def split_sections(text):
    """The text before the first "## " heading, and each section from its heading to the next."""
    head, sections = [], []
    for line in text.splitlines(keepends=True):
        if line.startswith("## "):
            sections.append([line])
        elif sections:
            sections[-1].append(line)
        else:
            head.append(line)
    return "".join(head), ["".join(lines) for lines in sections]


def section_heading(section):
    return section.split("\n", 1)[0]


def join_parts(parts):
    """One blank line between the parts, one line end at the end."""
    return "\n\n".join(part.rstrip("\n") for part in parts if part.strip()) + "\n"


def updated_document(old, new_parts, lead):
    """The document with the new parts written into it; every other section stays as it is."""
    old_head, old_sections = split_sections(old)
    if lead:
        head, new_sections = new_parts[0], new_parts[1:]
        written = {section_heading(s) for s in new_sections}
        return join_parts([head] + new_sections + [s for s in old_sections if section_heading(s) not in written])
    by_heading = {section_heading(s): s for s in new_parts}
    parts = [old_head]
    for section in old_sections:
        parts.append(by_heading.pop(section_heading(section), section))
    return join_parts(parts + [s for s in new_parts if section_heading(s) in by_heading])


def render_tables(fig):
    return report_of(fig)[0](fig)


def write_document(fig, path):
    _, sections, lead = report_of(fig)
    old = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    text = updated_document(old, sections(fig), lead)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    return [section_heading(s)[len("## "):] for s in sections(fig) if s.startswith("## ")]


# ---- figures by name ----

def legacy_search_ratios(text):
    """The search ratios of a bench from before the figures (scripts/bench-ab.sh
    measures earlier commits): its markdown's search table, the column headed
    Ratio, by record count."""
    figures, header = {}, None
    inside = False
    for line in text.splitlines():
        if line.startswith("### "):
            inside = line.startswith("### Search")
            header = None
        elif inside and line.startswith("|"):
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if header is None:
                header = cells
            elif "Ratio" in header and re.match(r"^[\d,]+$", cells[0]):
                figures["search.%s.ratio" % cells[0].replace(",", "")] = cells[header.index("Ratio")].rstrip("x")
    return figures


def figure_values(text, patterns):
    try:
        values = Figures(text).values
    except ValueError:
        values = legacy_search_ratios(text)
    found = []
    for pattern in patterns:
        found += [value for name, value in values.items() if fnmatch.fnmatchcase(name, pattern)]
    return found


def main(argv):
    usage = ("usage: bench_report.py tables FIGURES | doc FIGURES DOC | figure FIGURES NAME...")
    if len(argv) < 3 or argv[1] not in ("tables", "doc", "figure"):
        print(usage, file=sys.stderr)
        return 2
    command, path = argv[1], argv[2]
    try:
        if command == "figure":
            if len(argv) < 4:
                print(usage, file=sys.stderr)
                return 2
            with open(path, encoding="utf-8") as f:
                values = figure_values(f.read(), argv[3:])
            if not values:
                print("bench_report.py: no figure %s in %s" % (" ".join(argv[3:]), path), file=sys.stderr)
                return 1
            print("\n".join(values))
        elif command == "tables":
            sys.stdout.write(render_tables(read_figures(path)))
        else:
            if len(argv) != 4:
                print(usage, file=sys.stderr)
                return 2
            written = write_document(read_figures(path), argv[3])
            print("bench_report.py: wrote the sections %s of %s" % (", ".join(written), argv[3]), file=sys.stderr)
    except (KeyError, ValueError, OSError) as error:
        print("bench_report.py: %s: %s" % (path, error), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

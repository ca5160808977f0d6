#!/usr/bin/env python3
"""scripts/bench_report.py against figures saved from real runs
(bench_report_samples/: each bench's figures, .tsv, and the tables they make,
.md): the same tables every time, and a document whose other sections stay."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ among the scripts
import bench_report  # noqa: E402

SAMPLES = os.path.join(HERE, "bench_report_samples")
KINDS = ("bench", "soak", "journal")

# A document as people leave it: a section written by hand between the ones
# the benches write, and one after them.
DOCUMENT = """# Benchmarks

An old head.

## What is measured

Old prose.

## Results

### Old tables

## Kept contacts: by hand

Figures from the emulated machine.


## Soak

An old soak.

## The journal's tail

An old journal table.

## Written last, by hand

The end.
"""


def sample(name):
    with open(os.path.join(SAMPLES, name), encoding="utf-8") as f:
        return f.read()


def figures(kind):
    return bench_report.Figures(sample(kind + ".tsv"))


def headings(text):
    return [line for line in text.splitlines() if line.startswith("## ")]


class Tables(unittest.TestCase):
    def test_each_saved_run_gives_its_tables_twice(self):
        for kind in KINDS:
            with self.subTest(kind=kind):
                expected = sample(kind + ".md")
                self.assertEqual(bench_report.render_tables(figures(kind)), expected)
                self.assertEqual(bench_report.render_tables(figures(kind)), expected)

    def test_the_command_prints_the_same_tables(self):
        script = os.path.join(HERE, "bench_report.py")
        for kind in KINDS:
            with self.subTest(kind=kind):
                out = subprocess.run([sys.executable, script, "tables", os.path.join(SAMPLES, kind + ".tsv")],
                                     check=True, stdout=subprocess.PIPE).stdout.decode("utf-8")
                self.assertEqual(out, sample(kind + ".md"))

    def test_every_table_names_the_build(self):
        build = figures("bench").text("run.build")
        table_headings = [line for line in sample("bench.md").splitlines() if line.startswith("### ")]
        self.assertTrue(table_headings)
        for line in table_headings:
            self.assertTrue(line.endswith(", " + build), line)

    def test_targets_are_judged_on_the_unrounded_ratio(self):
        cases = [(1.05, bench_report.SEARCH_TARGET, "met (<= 1.05x)"),
                 (1.0501, bench_report.SEARCH_TARGET, "**missed** (> 1.05x)"),
                 (1.1, bench_report.UPDATE_TARGET, "met (<= 1.1x)"),
                 (1.2049, bench_report.SORT_TARGET, "**missed** (> 1.2x)")]
        for ratio, target, expected in cases:
            with self.subTest(ratio=ratio, target=target):
                self.assertEqual(bench_report.ratio_verdict(ratio, target), expected)

    def test_a_figure_given_twice_or_a_line_without_a_value_is_refused(self):
        for text in ("report\tbench\nsearch.10.ratio\t1\nsearch.10.ratio\t2\n", "report\tbench\nno value here\n"):
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    bench_report.Figures(text)


class Document(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.doc = os.path.join(self.folder, "benchmarks.md")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, kinds, start=DOCUMENT):
        if start is not None:
            with open(self.doc, "w", encoding="utf-8") as f:
                f.write(start)
        for kind in kinds:
            bench_report.write_document(figures(kind), self.doc)
        with open(self.doc, encoding="utf-8") as f:
            return f.read()

    def test_the_bench_leads_and_every_other_section_stays_as_it_was(self):
        text = self.write(["bench"])
        self.assertTrue(text.startswith("# Benchmarks\n\nMeasured "))
        self.assertNotIn("An old head.", text)
        self.assertEqual(headings(text), ["## What is measured", "## Results", "## Kept contacts: by hand",
                                          "## Soak", "## The journal's tail", "## Written last, by hand"])
        self.assertIn(sample("bench.md").rstrip("\n"), text)
        for kept in ("Figures from the emulated machine.", "An old soak.", "An old journal table.", "The end."):
            self.assertIn(kept, text)
        self.assertNotIn("Old prose.", text)

    def test_the_soak_and_the_journal_replace_their_sections_where_they_stand(self):
        text = self.write(["soak", "journal"])
        self.assertEqual(headings(text), headings(DOCUMENT))
        self.assertIn("An old head.", text)
        self.assertIn("Old prose.", text)
        self.assertNotIn("An old soak.", text)
        self.assertNotIn("An old journal table.", text)
        self.assertIn(sample("soak.md").rstrip("\n"), text)
        self.assertIn(sample("journal.md").rstrip("\n"), text)

    def test_writing_the_same_figures_again_changes_nothing(self):
        once = self.write(KINDS)
        self.assertEqual(self.write(KINDS, start=None), once)

    def test_a_section_the_document_lacks_goes_last(self):
        text = self.write(["journal"], start="# Benchmarks\n\n## Soak\n\nSoak.\n")
        self.assertEqual(headings(text), ["## Soak", "## The journal's tail"])

    def test_a_missing_document_is_made(self):
        text = self.write(["bench", "soak", "journal"], start=None)
        self.assertEqual(headings(text), ["## What is measured", "## Results", "## Soak", "## The journal's tail"])


class FiguresByName(unittest.TestCase):
    def test_by_name_and_by_pattern(self):
        text = sample("bench.tsv")
        self.assertEqual(bench_report.figure_values(text, ["search.10000.ratio"]),
                         [figures("bench").text("search.10000.ratio")])
        self.assertEqual(len(bench_report.figure_values(text, ["search.*.ratio"])), 2)
        self.assertEqual(bench_report.figure_values(text, ["no.such.figure"]), [])

    def test_an_earlier_benchs_markdown_gives_its_search_ratio_by_the_column_header(self):
        markdown = ("### Search from record 1 (median ms)\n\n"
                    "| Records | Runs | Rows | Records walked | CardWatch | Baseline | of which walk | of which insert | "
                    "Ratio | Target | Index ready |\n"
                    "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|\n"
                    "| 10,000 | 3 | 5000 | 10,000 | 148.8 | 145.9 | 15.3 | 130.5 | 1.02x | met (<= 1.2x) | 71.0 |\n\n"
                    "### Sort of the listed rows (median ms)\n\n"
                    "| Records | Column | CardWatch | Baseline | Ratio | Target |\n|---:|---|---:|---:|---:|---|\n"
                    "| 10,000 | No | 3.4 | 3.4 | 0.97x | met (<= 2.0x) |\n")
        self.assertEqual(bench_report.figure_values(markdown, ["search.*.ratio"]), ["1.02"])


if __name__ == "__main__":
    unittest.main()

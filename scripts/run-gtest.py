#!/usr/bin/env python3
"""Runs the GoogleTest programs of one build folder under Wine, each program
once with all its cases in one Wine process, and reports every case by name.

    run-gtest.py BUILD_DIR --wine WINE [-R REGEX] [-E REGEX] [-j N]

Where a Wine start costs seconds (a machine emulated in software), starting
each case as a process of its own costs more than the cases themselves. The
programs come from BUILD_DIR/gtest-programs.tsv, which cw_add_gtest fills.
What a program's run wrote is read back from GoogleTest's XML output; a case
that crashes or hangs the program is named from its output, failed, and the
program goes on with the cases after it in a new process. Programs marked
one-case-per-process in that list run each case alone. GUI programs run one
at a time (they find windows by caption); the others beside them.

Each failed case is run once more, alone. One that then passes is printed as
FLAKY with its name and does not fail the run; one that fails again does.
-R/-E select cases by full name (Suite.Case) as ctest's do; selecting lists
each program's cases first, one more Wine start per program.

Results go to BUILD_DIR/test-results: each run's XML and output, and
flaky.txt and failed.txt (a case's name a line). Exit status 0 when every
case passed (flaky ones included), else 1.
"""
import argparse
import collections
import os
import re
import signal
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ET

RUN, OK, FAILED, SKIPPED = "[ RUN      ] ", "[       OK ] ", "[  FAILED  ] ", "[  SKIPPED ] "
# Cases retried once alone at most: past that, the fault is no flake.
RETRY_LIMIT = 8
# How long a program that ended may keep its output open (a child it left running).
OUTPUT_GRACE_S = 5
OUTPUT_TAIL_LINES = 30


def say(text):
    print(f"run-gtest: {text}", flush=True)


def decode(raw):
    # Test texts are Shift-JIS bytes; GoogleTest's own are ASCII.
    return raw.decode("cp932", errors="replace")


class Program:
    def __init__(self, fields):
        self.name, self.exe, self.workdir, gui, isolation, timeout = fields
        self.gui = gui == "gui"
        self.alone = isolation == "case"
        self.case_timeout = float(timeout)
        self.cases = None  # full names, when listed
        self.selected = None  # the cases to run; None: every case


class Result:
    def __init__(self, status, seconds=0.0, message=""):
        self.status, self.seconds, self.message = status, seconds, message


def read_programs(build):
    path = os.path.join(build, "gtest-programs.tsv")
    if not os.path.isfile(path):
        sys.exit(f"run-gtest: {path} is missing: configure and build {build} first")
    with open(path, encoding="utf-8") as f:
        return [Program(line.rstrip("\n").split("\t")) for line in f if line.strip()]


class Runner:
    def __init__(self, args):
        self.args = args
        self.results_dir = os.path.join(args.build, "test-results")
        os.makedirs(self.results_dir, exist_ok=True)
        self.lock = threading.Lock()
        self.results = collections.OrderedDict()  # (program name, case) -> Result
        self.program_faults = []  # (program name, message): failures outside any case
        self.serial = collections.Counter()

    # ---- one Wine process ----

    def windows_path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def run_process(self, program, extra_args, label):
        """Runs the program once; returns (exit status or None when stopped, output
        lines, per-case outcome from the output, the case it stopped in, xml path)."""
        with self.lock:
            self.serial[program.name] += 1
            n = self.serial[program.name]
        stem = os.path.join(self.results_dir, program.name + ("" if n == 1 else f".{n}"))
        xml_path, log_path = stem + ".xml", stem + ".log"
        for old in (xml_path, log_path):
            if os.path.exists(old):
                os.remove(old)
        cmd = [self.args.wine, program.exe, f"--gtest_output=xml:{self.windows_path(xml_path)}"] + extra_args
        env = dict(os.environ, GTEST_COLOR="no")
        proc = subprocess.Popen(cmd, cwd=program.workdir, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, env=env, start_new_session=True)
        state = {"running": None, "since": time.monotonic(), "lines": [], "ended": {}, "case_lines": []}
        guard = threading.Lock()

        def reader():
            with open(log_path, "wb") as log:
                for raw in iter(proc.stdout.readline, b""):
                    log.write(raw)
                    line = decode(raw).rstrip("\r\n")
                    with guard:
                        state["lines"].append(line)
                        running = state["running"]
                        if line.startswith(RUN):
                            state["running"], state["since"], state["case_lines"] = line[len(RUN):].strip(), time.monotonic(), []
                        elif running and any(line.startswith(m + running) for m in (OK, FAILED, SKIPPED)):
                            status = {OK: "passed", FAILED: "failed", SKIPPED: "skipped"}[line[:len(OK)]]
                            state["ended"][running] = Result(status, time.monotonic() - state["since"],
                                                             "\n".join(state["case_lines"]))
                            state["running"], state["since"] = None, time.monotonic()
                        elif running:
                            state["case_lines"].append(line)

        thread = threading.Thread(target=reader, daemon=True)
        thread.start()
        stopped = False
        while proc.poll() is None:
            time.sleep(0.5)
            with guard:
                idle = time.monotonic() - state["since"]
            if idle > program.case_timeout:
                stopped = True
                self.kill_group(proc)
                proc.wait()
        thread.join(OUTPUT_GRACE_S)
        # Whatever the program left running goes with it.
        self.kill_group(proc)
        thread.join(OUTPUT_GRACE_S)
        with guard:
            return (None if stopped else proc.returncode, list(state["lines"]), dict(state["ended"]),
                    state["running"], "\n".join(state["case_lines"]), xml_path, label)

    @staticmethod
    def kill_group(proc):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass

    # ---- results ----

    @staticmethod
    def read_xml(path):
        """Case name -> Result from GoogleTest's XML; None when there is none."""
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            text = decode(f.read())
        text = re.sub(r"^<\?xml[^>]*\?>", "", text.lstrip())
        try:
            root = ET.fromstring(text)
        except ET.ParseError:
            return None
        cases = {}
        for case in root.iter("testcase"):
            name = f"{case.get('classname')}.{case.get('name')}"
            if case.get("status") == "notrun" or case.get("result") == "suppressed":
                continue
            failures = [f.text or f.get("message", "") for f in case if f.tag in ("failure", "error")]
            if failures:
                status = "failed"
            elif case.get("result") == "skipped" or case.find("skipped") is not None:
                status = "skipped"
            else:
                status = "passed"
            cases[name] = Result(status, float(case.get("time", "0") or 0), "\n".join(failures).strip())
        return cases

    def run_cases(self, program, gtest_filter):
        """Runs the cases the filter selects in as few processes as crashes
        allow; returns case -> Result and the faults outside any case."""
        outcome, faults, done = {}, [], []
        while True:
            flt = gtest_filter
            if done:
                positive, _, negative = (flt or "*").partition("-")
                flt = positive + "-" + ":".join(([negative] if negative else []) + done)
            extra = [f"--gtest_filter={flt}"] if flt else []
            rc, lines, ended, running, running_lines, xml_path, _ = self.run_process(program, extra, flt)
            from_xml = self.read_xml(xml_path)
            cases = from_xml if from_xml is not None else ended
            # A failed case's message from the output where the XML gives none.
            for name, result in cases.items():
                if result.status == "failed" and not result.message and name in ended:
                    result.message = ended[name].message
            outcome.update(cases)
            done += [name for name in cases if name not in done]
            if running is not None and running not in cases:
                if rc is None:
                    why = f"no end after {program.case_timeout:.0f} s: the program was stopped"
                else:
                    why = f"the program ended in this case with exit status {rc}" + crash_code(rc)
                outcome[running] = Result("crashed" if rc is not None else "timeout", 0.0,
                                          (running_lines + "\n" + why).strip())
                done.append(running)
                continue  # the cases after it, in a new process
            if rc is None:
                faults.append(f"no end after {program.case_timeout:.0f} s outside any case: stopped")
            elif rc not in (0, 1) or (rc == 1 and not any(r.status == "failed" for r in cases.values())):
                tail = "\n".join(lines[-OUTPUT_TAIL_LINES:])
                faults.append(f"the program ended with exit status {rc}{crash_code(rc)} outside any case\n{tail}")
            elif from_xml is None and rc == 0 and not cases:
                faults.append("the program wrote no XML output")
            return outcome, faults

    def list_cases(self, program):
        cmd = [self.args.wine, program.exe, "--gtest_list_tests"]
        out = subprocess.run(cmd, cwd=program.workdir, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=program.case_timeout).stdout
        cases, suite = [], None
        for line in decode(out).splitlines():
            if not line.strip() or line.startswith("Running main()"):
                continue
            if not line.startswith(" "):
                suite = line.split("#")[0].strip()
            elif suite:
                cases.append(suite + line.split("#")[0].strip())
        return cases

    def run_program(self, program):
        t0 = time.monotonic()
        if program.alone or program.selected is not None:
            if program.cases is None:
                program.cases = self.list_cases(program)
            wanted = program.cases if program.selected is None else program.selected
        if program.alone:
            outcome, faults = {}, []
            for case in wanted:
                cases, more = self.run_cases(program, case)
                outcome.update(cases)
                faults += more
        else:
            outcome, faults = self.run_cases(program, None if program.selected is None else ":".join(wanted))
        with self.lock:
            for case, result in outcome.items():
                self.results[(program.name, case)] = result
            for fault in faults:
                self.program_faults.append((program.name, fault))
            self.report_program(program, outcome, faults, time.monotonic() - t0)

    def report_program(self, program, outcome, faults, seconds):
        counts = collections.Counter(r.status for r in outcome.values())
        text = ", ".join(f"{counts[s]} {s}" for s in ("passed", "failed", "crashed", "timeout", "skipped") if counts[s])
        mode = "case by case" if program.alone else "one process"
        say(f"{program.name:<28} {text or 'no cases'} ({mode}) in {seconds:.0f} s")
        for case, result in outcome.items():
            if result.status in ("failed", "crashed", "timeout"):
                print_case("FAILED" if result.status == "failed" else result.status.upper(), program.name, case, result)
        for fault in faults:
            say(f"  FAILED {program.name} (outside any case): {fault}")

    # ---- the whole run ----

    def select(self, programs):
        if not (self.args.regex or self.args.exclude):
            return programs
        include = re.compile(self.args.regex) if self.args.regex else None
        exclude = re.compile(self.args.exclude) if self.args.exclude else None
        chosen = []
        for program in programs:
            program.cases = self.list_cases(program)
            program.selected = [c for c in program.cases
                                if (include is None or include.search(c)) and not (exclude and exclude.search(c))]
            if program.selected:
                chosen.append(program)
        return chosen

    def run_all(self, programs):
        # GUI programs first: one at a time, they make the longest chain.
        queue = sorted(programs, key=lambda p: not p.gui)
        desktop_busy = [False]
        cond = threading.Condition()

        def take():
            with cond:
                while True:
                    if not queue:
                        return None
                    for i, program in enumerate(queue):
                        if not program.gui or not desktop_busy[0]:
                            desktop_busy[0] |= program.gui
                            return queue.pop(i)
                    cond.wait()

        def worker():
            while (program := take()) is not None:
                try:
                    self.run_program(program)
                except Exception as error:  # a fault of the runner itself fails the program, by name
                    with self.lock:
                        self.program_faults.append((program.name, f"runner error: {error!r}"))
                        say(f"  FAILED {program.name}: runner error: {error!r}")
                with cond:
                    if program.gui:
                        desktop_busy[0] = False
                    cond.notify_all()

        threads = [threading.Thread(target=worker) for _ in range(max(1, self.args.jobs))]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

    def retry_failures(self, programs):
        by_name = {p.name: p for p in programs}
        failed = [key for key, r in self.results.items() if r.status in ("failed", "crashed", "timeout")]
        flaky, retried = [], failed[:RETRY_LIMIT]
        if len(failed) > RETRY_LIMIT:
            say(f"{len(failed)} cases failed: only the first {RETRY_LIMIT} get their retry")
        for program_name, case in retried:
            outcome, _ = self.run_cases(by_name[program_name], case)
            again = outcome.get(case)
            if again is not None and again.status == "passed":
                flaky.append((program_name, case))
                print_case("FLAKY", program_name, case, self.results[(program_name, case)],
                           "failed, then passed when run again alone; the first failure:")
                self.results[(program_name, case)] = Result("flaky", again.seconds, self.results[(program_name, case)].message)
            else:
                say(f"  {case} failed again when run alone")
        return flaky


def crash_code(rc):
    # Wine ends a process that an exception killed with the code's low byte.
    return {5: " (0xC0000005, an access violation?)", 253: " (0xC00000FD, a stack overflow?)"}.get(rc, "")


def print_case(word, program_name, case, result, note=""):
    say(f"  {word} {case}  [{program_name}]" + (f" {note}" if note else ""))
    for line in (result.message or "(no message)").splitlines()[-OUTPUT_TAIL_LINES:]:
        print(f"      {line}", flush=True)


def start_wine_session(wine):
    # One Wine server and its services for the whole run, up before any test starts.
    server = os.environ.get("WINESERVER")
    if server:
        subprocess.run([server, "-p"], check=False)
    subprocess.run([wine, "wineboot"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)


def stop_wine_session():
    server = os.environ.get("WINESERVER")
    if server:
        subprocess.run([server, "-k"], stderr=subprocess.DEVNULL, check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--wine", required=True, help="the Wine loader to start the programs with")
    parser.add_argument("-R", dest="regex", help="run only the cases whose full name matches")
    parser.add_argument("-E", dest="exclude", help="leave out the cases whose full name matches")
    parser.add_argument("-j", dest="jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)

    t0 = time.monotonic()
    runner = Runner(args)
    start_wine_session(args.wine)
    try:
        programs = runner.select(read_programs(args.build))
        if not programs:
            say("no case matches")
            return 1
        runner.run_all(programs)
        flaky = runner.retry_failures(programs)
    finally:
        stop_wine_session()

    counts = collections.Counter(r.status for r in runner.results.values())
    failed = [(p, c) for (p, c), r in runner.results.items() if r.status in ("failed", "crashed", "timeout")]
    with open(os.path.join(runner.results_dir, "flaky.txt"), "w", encoding="utf-8") as f:
        f.writelines(f"{c}\n" for _, c in flaky)
    with open(os.path.join(runner.results_dir, "failed.txt"), "w", encoding="utf-8") as f:
        f.writelines(f"{c}\n" for _, c in failed)
        f.writelines(f"{p} (outside any case)\n" for p, _ in runner.program_faults)
    say(f"{len(programs)} programs, {len(runner.results)} cases: "
        + ", ".join(f"{counts[s]} {s}" for s in ("passed", "flaky", "failed", "crashed", "timeout", "skipped") if counts[s])
        + f"; {time.monotonic() - t0:.0f} s")
    for p, c in flaky:
        say(f"FLAKY  {c}  [{p}]")
    for p, c in failed:
        say(f"FAILED {c}  [{p}] ({runner.results[(p, c)].status})")
    for p, _ in runner.program_faults:
        say(f"FAILED {p} (outside any case)")
    return 1 if failed or runner.program_faults else 0


if __name__ == "__main__":
    sys.exit(main())

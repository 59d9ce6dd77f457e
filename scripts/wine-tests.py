#!/usr/bin/env python3
"""Runs the tests of the windows preset under wine, one wine process per test program.

ctest knows each GoogleTest case as a test of its own, on Windows as on Linux, so that
`ctest --preset windows -R NAME` runs one case. Under wine, though, each process costs a
second or two to start and end, and the cases of the build would spend most of their
time starting wine. This script reads the tests from ctest (their programs, environments
and folders) and runs each program once with the cases that share an environment, as
GoogleTest runs them by default; the tests that are no GoogleTest case run through ctest.

    scripts/wine-tests.py [--jobs N] [--timeout SECONDS] [--known REGEX]...

--known names a test that is known to differ under wine, by a regular expression that
matches the start of its ctest name (scripts/windows.sh's known_differences); its cases
are left out. Each must match a test of the build: a stale name would hide nothing, and
a renamed test would run again unnoticed.

A case that crashes its program or outlasts --timeout (for the whole run of a program) is
named as such, and the cases after it run in a new process. The status is 0 when every
case ran and passed (or skipped itself), 1 otherwise; each program that failed gets one
line naming its failed cases, after GoogleTest's output of each of them. The whole
output of every run is kept in build-windows/wine-tests/.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PRESET = "windows"
# A program's run is cut short at most this many times (a crash or the timeout) before
# the cases still waiting are reported as not run.
MAX_RESTARTS = 3

# ctest's tally of a run.
CTEST_TALLY = re.compile(r"(\d+) tests failed out of (\d+)")
# GoogleTest's last lines: the tally of the run and of what passed.
FINISHED = re.compile(r"^\[==========\] \d+ tests? from .* ran\..*\n\[  PASSED  \] \d+ test", re.M)
LINGER_SECONDS = 30

RUN = re.compile(r"^\[ RUN      \] (\S+)")
OUTCOME = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] ([^\s,]+)")


def say(text):
    print(f"wine-tests: {text}", flush=True)


class Case:
    def __init__(self, test):
        self.name = test["name"]
        command = test["command"]
        self.program = command[1]
        self.gtest = next(arg.split("=", 1)[1] for arg in command if arg.startswith("--gtest_filter="))
        properties = {entry["name"]: entry["value"] for entry in test.get("properties", [])}
        self.environment = tuple(properties.get("ENVIRONMENT", []))
        self.folder = properties.get("WORKING_DIRECTORY", SOURCE)
        self.wrapper = command[0]


def is_gtest_case(test):
    """A case that ctest found in its program, run alone by an exact filter; a test that
    runs a program with a pattern of its own (the layouts at a scale factor of 2) is
    left to ctest."""
    command = test.get("command", [])
    if len(command) < 2 or not command[1].endswith(".exe"):
        return False
    filters = [arg.split("=", 1)[1] for arg in command if arg.startswith("--gtest_filter=")]
    return len(filters) == 1 and not re.search(r"[*?:-]", filters[0])


class Group:
    """The cases of one program that share their environment and folder: one run."""

    def __init__(self, cases, all_of_program):
        self.cases = cases
        self.all_of_program = all_of_program
        first = cases[0]
        self.program, self.environment, self.folder, self.wrapper = first.program, first.environment, first.folder, first.wrapper
        self.title = os.path.basename(self.program)
        self.log_name = self.title[:-len(".exe")]
        extra = [setting for setting in self.environment if setting != "QT_QPA_PLATFORM=offscreen"]
        if extra:
            self.title += " (" + ", ".join(extra) + ")"
            self.log_name += "-" + re.sub(r"[^A-Za-z0-9]+", "_", "-".join(extra))

    def filter_for(self, wanted):
        # The shorter of the two forms, both exact: the cases wanted, or all but them.
        positive = ":".join(wanted)
        negative = "-" + ":".join(case for case in self.all_of_program if case not in wanted)
        return positive if len(positive) <= len(negative) else negative


class Outcome:
    def __init__(self, group):
        self.group = group
        self.passed, self.skipped = [], []
        self.failed = {}  # case -> why, when not by an assertion
        self.output = {}  # case -> its lines of GoogleTest's output
        self.problems = []  # what failed outside of any case
        self.seconds = 0.0

    @property
    def ok(self):
        return not self.failed and not self.problems


def read_run(lines, outcome):
    """The cases that ended in lines, and the one that had begun and not ended, if any."""
    ended, current, block = set(), None, []
    for line in lines:
        started = RUN.match(line)
        if started:
            current, block = started.group(1), [line]
            continue
        if current is not None:
            block.append(line)
        result = OUTCOME.match(line)
        if result and result.group(2) == current:
            kind, case = result.groups()
            ended.add(case)
            if kind == "OK":
                outcome.passed.append(case)
            elif kind == "SKIPPED":
                outcome.skipped.append(case)
            else:
                outcome.failed[case] = "failed"
                outcome.output[case] = block
            current, block = None, []
    return ended, current, block


def wait_for(process, log_path, timeout):
    """The program's status, or None when it was ended: after timeout, or LINGER_SECONDS
    after GoogleTest wrote its last line (then the second value is True). Under wine a
    test program that has run its cases sometimes never ends: wine's server already
    counts the process as gone, while its last thread waits on the server for good."""
    began, finished_at = time.monotonic(), None
    while True:
        try:
            return process.wait(timeout=1), False
        except subprocess.TimeoutExpired:
            pass
        now = time.monotonic()
        if finished_at is None and FINISHED.search(read_tail(log_path)):
            finished_at = now
        lingered = finished_at is not None and now - finished_at > LINGER_SECONDS
        if lingered or now - began > timeout:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return None, lingered


def read_tail(path):
    with open(path, "rb") as log:
        log.seek(0, os.SEEK_END)
        log.seek(max(log.tell() - 4096, 0))
        return log.read().decode("utf-8", "replace")


def run_group(group, timeout, logs):
    outcome = Outcome(group)
    environment = dict(os.environ)
    environment.update(setting.split("=", 1) for setting in group.environment)
    waiting = [case.gtest for case in group.cases]
    began = time.monotonic()
    for attempt in range(MAX_RESTARTS + 1):
        log_path = os.path.join(logs, f"{group.log_name}-{attempt}.log")
        command = [group.wrapper, group.program, "--gtest_filter=" + group.filter_for(waiting)]
        cut_short = None
        with open(log_path, "w+", encoding="utf-8", errors="replace") as log:
            process = subprocess.Popen(command, cwd=group.folder, env=environment, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
            status, lingered = wait_for(process, log_path, timeout)
            if status is None and not lingered:
                cut_short = f"outlasted the {timeout} s of the program's run"
            elif lingered:
                # What its cases did is in its output; its status never came.
                status = 0
                say(f"{group.title}: ended {LINGER_SECONDS} s after its last case, as wine had not ended it")
            log.seek(0)
            lines = [line.rstrip("\r\n") for line in log]
        ended, unfinished, block = read_run(lines, outcome)
        waiting = [case for case in waiting if case not in ended]
        if unfinished is not None:
            outcome.failed[unfinished] = cut_short or f"ended its program with status {status}"
            outcome.output[unfinished] = block[-80:]
            waiting.remove(unfinished)
        elif cut_short:
            outcome.problems.append(f"the run {cut_short} between cases ({log_path})")
        elif status not in (0, 1) or (status == 1 and not outcome.failed):
            outcome.problems.append(f"the program ended with status {status} after its cases ({log_path})")
        if not waiting:
            break
        if unfinished is None and not cut_short:
            # Ended by itself with cases it never began: a filter that did not take.
            outcome.problems.append(f"{len(waiting)} cases never ran: {', '.join(waiting[:5])} ({log_path})")
            waiting = []
            break
    if waiting:
        outcome.problems.append(f"{len(waiting)} cases not run after {MAX_RESTARTS} restarts: {', '.join(waiting[:5])}")
    outcome.seconds = time.monotonic() - began
    return outcome


def report(outcome):
    group = outcome.group
    tally = f"{len(outcome.passed)} passed" + (f", {len(outcome.skipped)} skipped" if outcome.skipped else "")
    if outcome.ok:
        say(f"{group.title}: {tally} in {outcome.seconds:.0f} s")
        return
    for case, lines in outcome.output.items():
        print("\n".join(lines))
    named = [case if why == "failed" else f"{case} ({why})" for case, why in outcome.failed.items()]
    say(f"FAILED {group.title}: {', '.join(named + outcome.problems)}; {tally} in {outcome.seconds:.0f} s")


def main():
    parser = argparse.ArgumentParser(description="Runs the windows preset's tests under wine, one process per program.")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=int, default=600, help="seconds for one run of a program")
    parser.add_argument("--known", action="append", default=[], help="a test known to differ under wine (regex)")
    options = parser.parse_args()

    listed = subprocess.run(["ctest", "--preset", PRESET, "--show-only=json-v1"], cwd=SOURCE, capture_output=True, text=True)
    if listed.returncode != 0:
        say(f"ctest could not list the tests of the build:\n{listed.stderr}")
        return 1
    tests = json.loads(listed.stdout)["tests"]
    names = [test["name"] for test in tests]
    stale = [known for known in options.known if not any(re.match(known, name) for name in names)]
    for known in stale:
        say(f"known_differences names {known}, which is no test of the build")
    if stale:
        return 1

    def known(name):
        return any(re.match(pattern, name) for pattern in options.known)

    cases = [Case(test) for test in tests if is_gtest_case(test)]
    others = [test["name"] for test in tests if not is_gtest_case(test) and not known(test["name"])]
    all_of_program, groups = {}, {}
    for case in cases:
        all_of_program.setdefault(case.program, []).append(case.gtest)
        if not known(case.name):
            groups.setdefault((case.program, case.environment, case.folder), []).append(case)
    # The longest first, so that the last to end is a short one.
    runs = sorted((Group(members, all_of_program[members[0].program]) for members in groups.values()),
                  key=lambda group: -len(group.cases))
    left_out = sum(1 for case in cases if known(case.name)) + sum(1 for test in tests if not is_gtest_case(test) and known(test["name"]))
    say(f"{len(cases) - left_out} cases of {len(all_of_program)} programs in {len(runs)} runs, {options.jobs} at a time;"
        f" {left_out} known differences left out")

    logs = os.path.join(SOURCE, "build-windows", "wine-tests")
    shutil.rmtree(logs, ignore_errors=True)
    # The tests' output holds test card numbers: the user's alone, as the test logs.
    os.makedirs(logs, mode=0o700)
    status = 0
    ran_cases = failed_cases = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        running = [pool.submit(run_group, group, options.timeout, logs) for group in runs]
        for done in concurrent.futures.as_completed(running):
            outcome = done.result()
            report(outcome)
            ran_cases += len(outcome.passed) + len(outcome.skipped) + len(outcome.failed)
            failed_cases += len(outcome.failed)
            if not outcome.ok:
                status = 1
    if others:
        pattern = "^(" + "|".join(re.escape(name) for name in others) + ")$"
        ran = subprocess.run(["ctest", "--preset", PRESET, "--timeout", str(options.timeout), "--output-on-failure", "-R", pattern],
                             cwd=SOURCE, capture_output=True, text=True)
        print(ran.stdout, end="", flush=True)
        print(ran.stderr, end="", file=sys.stderr, flush=True)
        tally = CTEST_TALLY.search(ran.stdout)
        ran_cases += int(tally.group(2)) if tally else len(others)
        failed_cases += int(tally.group(1)) if tally else len(others)
        if ran.returncode != 0:
            say(f"FAILED the tests that are no GoogleTest case: {', '.join(others)}")
            status = 1
    # The whole run's tally in ctest's own words, last, so that the test command's
    # summary names every test that ran under wine rather than ctest's few.
    passed_share = 100 * (ran_cases - failed_cases) // ran_cases if ran_cases else 100
    print(f"{passed_share}% tests passed, {failed_cases} tests failed out of {ran_cases} under wine", flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Where a replayed run showed the agent something else than the logged run did.

A run log says what the run showed (each message box with its text and, for a script
error, its number, the MCO selection with its rows, the TST selection with its TSTs, the wait, the PTA dialog with every
field it proposed) and what the agent did there. The replaying terminal compares the
requests; this compares what was shown, in the same order, so a changed message text
or proposal is a divergence too. Run as a program, it compares a logged run with its
replay once the replay has ended: one line and status 1 where they part, nothing and
status 0 where they do not.
"""

import argparse
import re
import sys

from ptadesktop import WINDOWS, log_events

REQUEST = re.compile(r"^request \d+, (.*)$")
PROGRAM_FOLDER = re.compile(r"^start: .*, program folder (.*)$")
# The line before the box of a script error, naming the error by its number.
SCRIPT_ERROR = re.compile(r"^script error (\d+) shown$")


class Step:
    """One window the run showed (lines None: the PTA dialog again, after a box that
    refused its fields) and how the agent answered it (None: not at all)."""

    def __init__(self, kind, lines, requests_before, index):
        self.kind, self.lines, self.requests_before = kind, lines, requests_before
        self.index = index  # the event's place in the log, from 0
        self.answer = None
        # The script error a message box showed, by its number; None for another box,
        # and for every box of a log from a program that did not name them.
        self.error = None


class Story:
    """A run log's requests, in order, and the agent's steps. The boxes the agent opened
    himself while the PTA dialog waited for him (help with F1, F2) are left out: no
    replay presses those keys."""

    def __init__(self, path):
        self.requests, self.steps, self.folder = [], [], None
        self.events = 0
        waiting = False  # the PTA dialog waits for the agent
        help_box = False  # a help box is up: its answer is the agent's own too
        refusal = False  # the box up refused the PTA dialog's fields: it waits again after it
        previous = ""
        error = None  # the number of the script error whose box comes next
        for index, (first, *rest) in enumerate(log_events(path)):
            self.events = index + 1
            request = REQUEST.match(first)
            folder = PROGRAM_FOLDER.match(first)
            named = SCRIPT_ERROR.match(first)
            kind = next((kind for start, kind in WINDOWS.items() if first.startswith(start)), None)
            if request:
                self.requests.append(request.group(1))
            elif folder:
                self.folder = folder.group(1)
            elif named:
                error = int(named.group(1))
            elif kind == "message" and waiting and error is None:
                # A script error is never one of the agent's own help boxes.
                help_box = True
            elif kind:
                self.steps.append(Step(kind, [first, *rest], len(self.requests), index))
                if kind == "message":
                    self.steps[-1].error, error = error, None
                refusal = kind == "message" and previous.startswith("PTA dialog OK pressed")
                waiting = kind == "pta"
            elif first.startswith("answered "):
                if help_box:
                    help_box = False
                elif self.steps and self.steps[-1].kind == "message":
                    self.steps[-1].answer = first.split()[1]
                    waiting = refusal
            elif first.startswith("MCO selection: row "):
                self.answer("mco", int(first.split()[3]))
            elif first.startswith("TST selection: TSTs "):
                self.answer("tst", first.split()[3].split(","))
            elif first in ("MCO selection cancelled", "TST selection cancelled"):
                self.answer(first.split()[0].lower(), "cancel")
            elif first == "wait for the MCO documents cancelled":
                # Cancelled once the wait's checks had made as many requests as by then.
                self.answer("wait", len(self.requests))
            elif first.startswith("PTA dialog "):
                how = first[len("PTA dialog "):].split(",")[0]
                changes = [line for line in rest if line != "nothing changed"]
                if not (self.steps and self.steps[-1].kind == "pta" and self.steps[-1].answer is None):
                    self.steps.append(Step("pta", None, len(self.requests), index))
                self.steps[-1].answer = (how, changes)
                waiting = False
            previous = first

    def answer(self, kind, answer):
        if self.steps and self.steps[-1].kind == kind and self.steps[-1].answer is None:
            self.steps[-1].answer = answer

    def shown(self):
        return [step for step in self.steps if step.lines is not None]


def told(lines, whole=True):
    """A window on one line, as a person reads it: its first line, and its text with
    each run of blanks and line breaks one blank. Not whole: the PTA dialog by its first
    line alone, where another window came instead of it."""
    if not whole and lines[0].startswith("PTA dialog shown"):
        return "PTA dialog shown"
    return " ".join([lines[0], *" ".join(lines[1:]).split()])


def divergence(logged, replayed, ended):
    """Where the replayed run (a Story of its log so far; ended: it has ended) showed
    something else than the logged one, as one line; None where it has not, or where it
    sent another request before it, which the replaying terminal tells."""
    shown, came = logged.shown(), replayed.shown()
    total = len(logged.requests)
    for index, step in enumerate(shown):
        if index >= len(came):
            if not ended or replayed.requests != logged.requests[:len(replayed.requests)] \
                    or len(replayed.requests) < step.requests_before:
                return None
            return (f"diverged after request {len(replayed.requests)} of {total}: the log showed "
                    f"\"{told(step.lines, whole=False)}\", the run ended without it")
        other = came[index]
        if replayed.requests[:other.requests_before] != logged.requests[:other.requests_before] \
                or other.requests_before > total:
            return None
        expected = [line.replace(logged.folder, replayed.folder) if logged.folder and replayed.folder else line
                    for line in step.lines]
        if step.error is not None and other.kind == "message" and other.error != step.error:
            # The same box with another number is another error, whatever its text.
            now = f"\"script error {other.error} shown\"" if other.error is not None \
                else f"\"{told(other.lines)}\" with no script error number"
            return f"diverged after request {other.requests_before} of {total}: the log showed " \
                   f"\"script error {step.error} shown\", the run showed {now}"
        if other.lines == expected and other.requests_before == step.requests_before:
            continue
        if other.lines[0] == expected[0] and len(other.lines) == len(expected):
            # The same window with another text: the lines that differ say it.
            differ = [i for i in range(1, len(expected)) if other.lines[i] != expected[i]]
            if differ:
                was = told([expected[0], *(expected[i] for i in differ[:1])])
                now = told([other.lines[0], *(other.lines[i] for i in differ[:1])])
                return f"diverged after request {other.requests_before} of {total}: the log showed \"{was}\", " \
                       f"the run showed \"{now}\""
        now = "it" if other.lines == expected else f"\"{told(other.lines, whole=False)}\""
        return (f"diverged after request {other.requests_before} of {total}: the log showed "
                f"\"{told(expected, whole=False)}\" after request {step.requests_before}, the run showed {now}")
    if len(came) > len(shown):
        other = came[len(shown)]
        if replayed.requests[:other.requests_before] == logged.requests[:other.requests_before]:
            return (f"diverged after request {other.requests_before} of {total}: the log showed nothing more, "
                    f"the run showed \"{told(other.lines, whole=False)}\"")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("logged", help="the run log that was replayed")
    parser.add_argument("replayed", help="the run log of its replay")
    options = parser.parse_args()
    found = divergence(Story(options.logged), Story(options.replayed), ended=True)
    if found:
        print(found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

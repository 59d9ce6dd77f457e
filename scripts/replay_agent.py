#!/usr/bin/env python3
"""Plays the agent's part for a pta run on an X display, with nobody at the keyboard.

It follows the run log pta writes as it goes, and answers each window the log says
was shown: a message box, the MCO selection, the TST selection, the wait for the MCO
documents, the PTA dialog. With --answers LOG it answers as the agent of that logged
run did (a replay), each window once it is the one the log showed; on any other it
says in one line where the run diverged, ends pta and exits 1. With --accept it
accepts whatever is proposed (OK in every box, the first MCO row, the first TST, OK in
the PTA dialog, and the wait left to the scenario as the road tests leave it), as the
recorded runs of the shipped roads are made. It ends when pta ends.
"""

import argparse
import glob
import os
import re
import signal
import subprocess
import sys
import time

from rehearse import (PTA_DIALOG, WORKING_WINDOW, checked_again_after_the_last_change, is_wait, log_events,
                      planned, press, windows)
from replay_compare import Story, divergence

ENTRY = re.compile(r"^request \d+, [a-z ]*entry: ")
ENTRY_OR_READ = re.compile(r"^request \d+, ")
RETRIEVAL = re.compile(r"^request \d+, [a-z ]*entry: IR$")


class Agent:
    def __init__(self, pid, log_dir, last_retrieval=0):
        self.pid = pid
        self.log_dir = log_dir
        # The last IR at which the scenario's central side acts; the wait is cancelled
        # only once pta has checked again after it.
        self.last_retrieval = last_retrieval
        self.handled = set()
        self.seen = 0  # events of the live log already looked at

    def alive(self):
        return subprocess.run(["kill", "-0", str(self.pid)], capture_output=True).returncode == 0

    def live_log(self):
        logs = sorted(glob.glob(os.path.join(self.log_dir, "run-*.log")))
        return logs[-1] if logs else None

    def next_event(self, starts, timeout=None):
        """Waits for the next event of the live log that starts with one of starts."""
        deadline = time.monotonic() + timeout if timeout else None
        while self.alive() and (deadline is None or time.monotonic() < deadline):
            log = self.live_log()
            if log:
                current = log_events(log)
                while self.seen < len(current):
                    text = current[self.seen][0]
                    self.seen += 1
                    if text.startswith(starts):
                        return text
            time.sleep(0.05)
        return None

    def new_window(self, name=None, box=False):
        """The window pta opened for the event: the PTA dialog by its name, else a
        visible window not answered before; for a box, not the wait it may stand over."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and self.alive():
            for shown in windows(self.pid):
                window, title, size = shown
                if name is not None:
                    if title == name:
                        return window
                elif window not in self.handled and title != PTA_DIALOG and size != WORKING_WINDOW \
                        and not (box and is_wait(shown)):
                    return window
            time.sleep(0.05)
        return None

    def press(self, window, *keys):
        if window is None:
            return
        self.handled.add(window)
        press(window, *keys)

    def answer(self, kind, answer):
        if kind == "message":
            self.press(self.new_window(box=True), "Return" if answer != "Cancel" else "Escape")
        elif kind == "mco":
            keys = ["Down"] * (answer - 1) + ["Return"] if answer not in (None, "cancel") else ["Escape"]
            self.press(self.new_window(), *keys)
        elif kind == "tst":
            shown, chosen = answer
            if chosen in (None, "cancel"):
                self.press(self.new_window(), "Escape")
                return
            keys = []
            for row, number in enumerate(shown):
                if number in chosen:
                    keys.append("space")
                if row + 1 < len(shown):
                    keys.append("Down")
            self.press(self.new_window(), *keys, "Return")
        elif kind == "wait":
            if answer is None:
                return  # the wait ended by itself
            if answer != "cancel":
                self.wait_for_requests(answer)
            self.press(self.new_window(), "Escape")
        elif kind == "pta":
            if answer is None:
                return  # the run ended under the dialog
            how, changes = answer
            if changes:
                print("replay: the agent changed the PTA dialog, which an unattended replay does not "
                      "type; replay with a display and make the changes by hand:\n  " + "\n  ".join(changes),
                      file=sys.stderr)
            window = self.new_window(PTA_DIALOG)
            if how.startswith("OK"):
                self.press(window, "Return")
            else:
                # The close box ends the run as Cancel does: nothing more goes to the host.
                self.press(window, "Escape")

    def replay(self, logged):
        """Answers each window as the logged agent did, once the run has shown the one
        the log showed there. True when the replay came through without a divergence
        of its own (one of the terminal's it tells itself); False once it has said where
        the run showed another window."""
        shown = 0
        for step in logged.steps:
            if step.lines is not None:
                # The next window, or the end of the run.
                while self.alive() and len(self.live_story().shown()) <= shown:
                    time.sleep(0.05)
                shown += 1
                settled = self.settle(logged, shown - 1)
                if settled is not None:
                    return settled
                if len(self.live_story().shown()) < shown:
                    return True
            answer = step.answer
            if step.kind == "tst":
                answer = (step.lines[0].rsplit(" ", 1)[1].split(","), answer)
            self.answer(step.kind, answer)
        # Past what the logged agent did, any window more is a divergence.
        while self.alive():
            if len(self.live_story().shown()) > shown:
                settled = self.settle(logged, shown)
                if settled is not None:
                    return settled
                self.accept_from(self.live_story(), shown)
            time.sleep(0.05)
        settled = self.settle(logged, shown)
        return True if settled is None else settled

    def settle(self, logged, answered):
        """None while the run has shown what the log showed. False once the run showed
        another window: said in one line, and the run ended. True when a request
        differed before it, which the replaying terminal tells: every box gets OK then,
        so the run ends rather than waits."""
        live = self.live_story()
        found = divergence(logged, live, ended=not self.alive())
        if found:
            print(found, flush=True)
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            return False
        if live.requests != logged.requests[:len(live.requests)]:
            self.accept_from(live, answered)
            return True
        return None

    def accept_from(self, live, answered):
        """Accepts every window from the first of the live run's that is not answered."""
        windows_shown = live.shown()
        self.seen = windows_shown[answered].index if len(windows_shown) > answered else live.events
        self.accept()

    def live_story(self):
        log = self.live_log()
        return Story(log) if log else Story(os.devnull)

    def accept(self):
        while True:
            event = self.next_event(("message ", "MCO selection shown", "TST selection shown",
                                     "wait for the MCO documents shown", "PTA dialog shown"))
            if event is None:
                return
            if event.startswith("message "):
                self.answer("message", "OK")
            elif event.startswith("MCO selection"):
                self.answer("mco", 1)
            elif event.startswith("TST selection"):
                shown = event.rsplit(" ", 1)[1].split(",")
                self.answer("tst", (shown, shown[:1]))
            elif event.startswith("wait"):
                if not self.wait_ends_by_itself():
                    self.answer("wait", "cancel")
            else:
                self.answer("pta", ("OK pressed", []))
                # OK stays off while a required field is empty (the agent would type it):
                # the proposal cannot be accepted, and the agent cancels.
                if not self.next_event(("PTA dialog OK pressed",), timeout=3):
                    self.answer("pta", ("Cancel pressed", []))


    def wait_for_requests(self, count):
        """Until pta has made as many requests as the logged run had made."""
        while self.alive():
            log = self.live_log()
            if log and sum(1 for event in log_events(log) if ENTRY_OR_READ.match(event[0])) >= count:
                return
            time.sleep(0.1)

    def wait_ends_by_itself(self):
        """Leaves the wait to the scenario, as the road tests and the rehearsal do: True
        when pta went on by itself, False once it has checked again after the last change
        the scenario plans with nothing to show for it (the agent then cancels)."""
        while self.alive():
            log = self.live_log()
            current = log_events(log) if log else []
            later = [event[0] for event in current[self.seen:]]
            if any(text.startswith("end:") or (ENTRY.match(text) and not RETRIEVAL.match(text)) for text in later):
                return True
            if checked_again_after_the_last_change(
                    sum(1 for event in current if RETRIEVAL.match(event[0])),
                    sum(1 for event in current if event[0].startswith("message ") and event[1:2] == ["No IR"]),
                    self.last_retrieval):
                return False
            time.sleep(0.2)
        return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the pta process")
    parser.add_argument("--log-dir", required=True, help="the folder pta writes its run log into")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--answers", help="answer as the agent of this run log did")
    group.add_argument("--accept", action="store_true", help="accept every proposal")
    parser.add_argument("--scenario", help="with --accept: the scenario served, whose central side the wait is left to")
    options = parser.parse_args()
    agent = Agent(options.pid, options.log_dir, planned(options.scenario)[1] if options.scenario else 0)
    if options.accept:
        agent.accept()
        return 0
    return 0 if agent.replay(Story(options.answers)) else 1


if __name__ == "__main__":
    sys.exit(main())

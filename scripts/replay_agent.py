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
import os
import re
import signal
import subprocess
import sys
import time

from ptadesktop import (PTA_DIALOG, AcceptingAgent, Desktop, Plan, captioned, log_events, mco_keys, press,
                        tst_keys, tsts_shown)
from ptadesktop.agent import wait_is_over
from replay_compare import Story, divergence

ENTRY_OR_READ = re.compile(r"^request \d+, ")
# How long a window the log says was shown may take to come up.
WINDOW_SECONDS = 20


class Agent:
    def __init__(self, pid, log_dir, last_retrieval=0, log_by_pid=True):
        self.pid = pid
        self.desktop = Desktop(pid, log_dir, log_by_pid)
        # The last IR at which the scenario's central side acts; the wait is cancelled
        # only once pta has checked again after it.
        self.last_retrieval = last_retrieval
        self.seen = 0  # events of the live log already looked at

    def alive(self):
        return subprocess.run(["kill", "-0", str(self.pid)], capture_output=True).returncode == 0

    def live_log(self):
        return self.desktop.log.path()

    def window(self, index, unless_over=False):
        """The window of the live log's event at index, once it is up; with unless_over,
        None as soon as the run has gone on past the wait of that event."""
        deadline = time.monotonic() + WINDOW_SECONDS
        while time.monotonic() < deadline and self.alive():
            shown, events = self.desktop.look()
            if index < len(events):
                window = self.desktop.window_for(index, events, shown)
                if window is not None or (unless_over and wait_is_over(events[index + 1:])):
                    return window
            time.sleep(0.05)
        return None

    def press(self, window, *keys):
        if window is not None:
            press(window, *keys, check=False)

    def answer(self, kind, answer, index):
        """Answers the window of the live log's event at index as the logged agent did."""
        if kind == "message":
            self.press(self.window(index), "Return" if answer != "Cancel" else "Escape")
        elif kind == "mco":
            self.press(self.window(index), *(mco_keys(answer) if answer not in (None, "cancel") else ["Escape"]))
        elif kind == "tst":
            shown, chosen = answer
            self.press(self.window(index), *(tst_keys(shown, chosen) if chosen not in (None, "cancel")
                                             else ["Escape"]))
        elif kind == "wait":
            # Found even when it ends by itself: a box over it shares its caption.
            window = self.window(index, unless_over=True)
            if answer is None:
                return  # the wait ended by itself
            if answer != "cancel":
                self.wait_for_requests(answer)
            self.press(window, "Escape")
        elif kind == "pta":
            if answer is None:
                return  # the run ended under the dialog
            how, changes = answer
            if changes:
                print("replay: the agent changed the PTA dialog, which an unattended replay does not "
                      "type; replay with a display and make the changes by hand:\n  " + "\n  ".join(changes),
                      file=sys.stderr)
            dialog = captioned(self.pid, PTA_DIALOG)
            window = dialog[-1] if dialog else None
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
                # The next window, or the end of the run. The screen is looked at
                # meanwhile, so that a box is told from the windows that came before it.
                while self.alive() and len(self.live_story().shown()) <= shown:
                    self.desktop.look()
                    time.sleep(0.05)
                shown += 1
                settled = self.settle(logged, shown - 1)
                if settled is not None:
                    return settled
                if len(self.live_story().shown()) < shown:
                    return True
            answer = step.answer
            if step.kind == "tst":
                answer = (tsts_shown(step.lines[0]), answer)
            live = self.live_story().shown()
            self.answer(step.kind, answer, live[shown - 1].index if step.lines is not None else None)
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
        """Accepts every window from the live log's event self.seen on, until pta ends."""
        agent = AcceptingAgent(self.desktop, self.last_retrieval)
        agent.next = self.seen
        while self.alive():
            if not agent.act():
                time.sleep(0.05)

    def wait_for_requests(self, count):
        """Until pta has made as many requests as the logged run had made."""
        while self.alive():
            log = self.live_log()
            if log and sum(1 for event in log_events(log) if ENTRY_OR_READ.match(event[0])) >= count:
                return
            time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the pta process")
    parser.add_argument("--log-dir", required=True, help="the folder pta writes its run log into")
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--answers", help="answer as the agent of this run log did")
    group.add_argument("--accept", action="store_true", help="accept every proposal")
    parser.add_argument("--scenario", help="with --accept: the scenario served, whose central side the wait is left to")
    parser.add_argument("--only-log", action="store_true",
                        help="the log folder holds this run's log alone, whatever process number names it "
                        "(a Windows pta under wine names it by its Windows one)")
    options = parser.parse_args()
    agent = Agent(options.pid, options.log_dir, Plan(options.scenario).last_retrieval if options.scenario else 0,
                  log_by_pid=not options.only_log)
    if options.accept:
        agent.accept()
        return 0
    return 0 if agent.replay(Story(options.answers)) else 1


if __name__ == "__main__":
    sys.exit(main())

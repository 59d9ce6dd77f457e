"""The agent who accepts everything, on the real programs: OK in every message box, the
first row of the MCO selection, the first TST, OK in the PTA dialog, and the wait left
to what the scenario plans. It is the road tests' agent (tests/support/RoadRun.h) on
the display, and answers each window once the run log says it was shown."""

import time

from . import display
from .runlog import entry_sent, message_text, window_kind

# How long OK in the PTA dialog may take to be logged: it stays off while a required
# field is empty, which the agent would type; such a proposal cannot be accepted.
OK_TAKES_SECONDS = 3


def checked_again_after_the_last_change(events, last_retrieval):
    """Whether pta has retrieved the booking (IR) again after the last IR at which the
    scenario's central side acts (after its first, when none does): nothing more can
    come to the wait then. An IR the terminal refused ("No IR") counts for nothing."""
    retrievals = sum(1 for event in events if entry_sent(event[0]) == "IR")
    refused = sum(1 for event in events if window_kind(event[0]) == "message" and message_text(event) == "No IR")
    return retrievals > max(last_retrieval, 1) + refused


def wait_is_over(later):
    """Whether the events after the wait's show that pta went on without the agent: a
    window other than a box, an entry other than a check (IR), or the end."""
    for first, *_ in later:
        entry = entry_sent(first)
        if first.startswith("end:") or window_kind(first) not in (None, "message") \
                or (entry is not None and entry != "IR"):
            return True
    return False


def tst_keys(shown, chosen):
    """The keys that choose these TSTs in a selection that shows these, from its first
    row down, and confirm."""
    keys = []
    for row, number in enumerate(shown):
        if number in chosen:
            keys.append("space")
        if row + 1 < len(shown):
            keys.append("Down")
    return keys + ["Return"]


def mco_keys(row):
    """The keys that choose this row (from 1) of the MCO selection and confirm."""
    return ["Down"] * (row - 1) + ["Return"]


def tsts_shown(first):
    """The TSTs a "TST selection shown with TSTs 1,2,3" line names."""
    return first.rsplit(" ", 1)[1].split(",")


class AcceptingAgent:
    """Answers pta's windows as its run log shows them, one at a time. on_dialog is
    called as the PTA dialog is met, before OK."""

    def __init__(self, desktop, last_retrieval, on_dialog=None):
        self.desktop = desktop
        self.last_retrieval = last_retrieval
        self.on_dialog = on_dialog
        self.next = 0  # the first event of the log not taken yet
        self.wait = None  # the wait's event while the wait is up
        self.ok_pressed_at = None  # when OK was pressed, until the log says it took
        self.wait_cancelled = False
        # OK in the PTA dialog did not take, and the agent pressed Cancel.
        self.ok_refused = False

    def act(self):
        """One look at the screen and the log; True when a window was answered."""
        shown, events = self.desktop.look()
        while self.next < len(events):
            kind = window_kind(events[self.next][0])
            if kind == "wait":
                # Left up while its checks go on; the boxes they bring are answered.
                self.wait = self.next
                self.desktop.window_for(self.next, events, shown)
            elif kind is not None:
                window = self.desktop.window_for(self.next, events, shown)
                if window is None:
                    return False
                self.answer(kind, events[self.next], window)
                self.next += 1
                return True
            self.next += 1
        return self.leave_the_wait(events, shown) or self.check_ok_took(events, shown)

    def answer(self, kind, event, window):
        keys = ["Return"]
        if kind == "tst":
            shown = tsts_shown(event[0])
            keys = tst_keys(shown, shown[:1])
        elif kind == "pta":
            if self.on_dialog:
                self.on_dialog()
            self.ok_pressed_at = time.monotonic()
        display.press(window, *keys, check=False)

    def leave_the_wait(self, events, shown):
        """Cancels the wait once pta has checked again after the last change the
        scenario plans, with nothing to show for it."""
        if self.wait is None:
            return False
        if wait_is_over(events[self.wait + 1:]):
            self.wait = None
            return False
        if not checked_again_after_the_last_change(events, self.last_retrieval):
            return False
        window = self.desktop.window_for(self.wait, events, shown)
        if window is None:
            return False
        self.wait, self.wait_cancelled = None, True
        display.press(window, "Escape", check=False)
        return True

    def check_ok_took(self, events, shown):
        """Cancel in the PTA dialog when OK did not take."""
        if self.ok_pressed_at is None:
            return False
        if any(event[0].startswith("PTA dialog OK pressed") for event in events):
            self.ok_pressed_at = None
            return False
        if time.monotonic() - self.ok_pressed_at < OK_TAKES_SECONDS:
            return False
        dialog = next((index for index, event in enumerate(events) if window_kind(event[0]) == "pta"), None)
        window = self.desktop.window_for(dialog, events, shown)
        if window is None:
            return False
        self.ok_pressed_at, self.ok_refused = None, True
        display.press(window, "Escape", check=False)
        return True

"""pta's windows on the display, each found by the event of the run log that says it
was shown: the caption tells a selection and the PTA dialog, and the log tells which
window captioned "  PTA Script " is up, a message box or the wait. The working window
carries that caption too and is never in the log; it is the one tool window pta shows.
No window is told by its size, which depends on the face and the scale."""

from . import display
from .runlog import RunLog, window_kind

PTA_DIALOG = "  PTA Script - Prepaid Ticket Advice"
MCO_LIST = "  PTA Script - MCO Record list"
TST_LIST = "  PTA Script - TST Record list"
# The working window's, the wait's and the message boxes' caption.
SCRIPT_TITLE = "  PTA Script "
# What the toolkit captions a window without a title with: the program's name.
UNTITLED = "pta"
CAPTIONS = {"mco": MCO_LIST, "tst": TST_LIST, "wait": SCRIPT_TITLE, "pta": PTA_DIALOG}


def caption_of(first):
    """The caption of the window an event's first line says was shown: a message
    names its box's title ('message "  PTA Script " (OK only):'), which may be none."""
    kind = window_kind(first)
    if kind == "message":
        return first.split('"')[1] or UNTITLED
    return CAPTIONS.get(kind)


def captioned(pid, caption):
    """The process's visible windows with exactly this caption, oldest first."""
    return [window for window in display.visible_windows(pid) if display.window_name(window) == caption]


class Desktop:
    """The windows of one pta process, told apart by its run log."""

    def __init__(self, pid, log_folder, log_by_pid=True):
        self.pid = pid
        self.log = RunLog(log_folder, pid if log_by_pid else None)
        self.given = {}  # the index of an event in the log -> the window found for it
        self.tool = {}  # window -> whether it is a tool window; a window keeps its type
        # The newest window seen while the log had this many events: a message box is
        # made after its event is logged, so it is newer than any of them.
        self.seen_with = {}

    def shown(self):
        """The visible windows but the working window, oldest first: (id, caption)."""
        found = display.visible_windows(self.pid)
        for window in found:
            if window not in self.tool:
                self.tool[window] = display.is_tool_window(window)
        return [(window, display.window_name(window)) for window in found if not self.tool[window]]

    def working_window(self):
        """The working window, or None while it is not shown."""
        self.shown()
        return next((window for window in display.visible_windows(self.pid) if self.tool.get(window)), None)

    def look(self):
        """The windows shown and, read after them, the log's events."""
        shown = self.shown()
        events = self.log.events()
        if shown:
            newest = max(int(window) for window, _ in shown)
            self.seen_with[len(events)] = max(newest, self.seen_with.get(len(events), 0))
        return shown, events

    def window_for(self, index, events, shown):
        """The window of the event at index, once it is up: the newest shown with its
        caption; for a message box or the wait one that no other event has, a box
        besides newer than every window seen before its event was logged. The same
        window for the same event while it is shown; None while there is none."""
        if index in self.given:
            window = self.given[index]
            return window if any(window == shown_window for shown_window, _ in shown) else None
        first = events[index][0]
        kind, caption = window_kind(first), caption_of(first)
        # A box or the wait: the windows that share a caption, each given to one event.
        shared = kind in ("message", "wait")
        older = 0
        if kind == "message":
            older = max((newest for count, newest in self.seen_with.items() if count <= index), default=0)
        taken = set(self.given.values())
        found = [window for window, shown_caption in shown if shown_caption == caption
                 and not (shared and window in taken) and int(window) > older]
        if not found:
            return None
        self.given[index] = found[-1]
        return found[-1]

    def window(self, kind, timeout=20):
        """The window of the latest event of this kind the log holds, waiting for the
        event and its window up to timeout seconds; None after that."""
        def found():
            shown, events = self.look()
            latest = [index for index, event in enumerate(events) if window_kind(event[0]) == kind]
            return self.window_for(latest[-1], events, shown) if latest else None

        return display.poll(found, timeout)

"""A run log as the driver reads it while pta writes it (docs/replay.md, "The log's
format"): its events, and which of them say that a window was shown."""

import glob
import os
import re

# A run log's event: its time stamp (none in the stable form the recordings keep) and
# first line; the lines after it are indented.
LOG_LINE = re.compile(r"^(?:\d{4}-\d\d-\d\dT\S+ )?(\S.*)$")
LOG_INDENT = "    "
# The lines that say the run showed a window, by how they begin, and the window's kind.
WINDOWS = {"message ": "message", "MCO selection shown": "mco", "TST selection shown": "tst",
           "wait for the MCO documents shown": "wait", "PTA dialog shown": "pta"}
ENTRY = re.compile(r"^request \d+, (?:entry|long entry|display entry|checked entry): (.*)$")


def log_events(path):
    """The events of a run log, each its first line (after the time stamp) with the
    lines that follow it, their indent taken off."""
    found = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log.read().split("\n"):
            stamped = LOG_LINE.match(line)
            if stamped:
                found.append([stamped.group(1)])
            elif found and line.startswith(LOG_INDENT):
                found[-1].append(line[len(LOG_INDENT):])
    return found


def window_kind(first):
    """The kind of window an event's first line says was shown, or None."""
    return next((kind for start, kind in WINDOWS.items() if first.startswith(start)), None)


def entry_sent(first):
    """The entry an event's first line says was sent to the host, or None (a booking
    read, or no request)."""
    sent = ENTRY.match(first)
    return sent.group(1) if sent else None


def message_text(event):
    """A message event's text as a person reads it: its lines after the first, each
    run of blanks and line breaks one blank."""
    return " ".join(" ".join(event[1:]).split())


class RunLog:
    """The run log one pta process writes into its folder (run-TIME-PID.log). Without a
    pid, the one run log of a folder that holds this run's alone: a Windows pta under
    wine names its log by its Windows process number, which no Linux tool is told."""

    def __init__(self, folder, pid=None):
        self.folder, self.pid = folder, pid

    def path(self):
        paths = glob.glob(os.path.join(self.folder, f"run-*-{self.pid if self.pid else '*'}.log"))
        return paths[0] if paths else None

    def events(self):
        """The events logged so far; none before the log is there."""
        path = self.path()
        return log_events(path) if path else []

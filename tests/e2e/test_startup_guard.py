"""What pta does before its dialog, counted rather than timed: the host exchanges, the
windows mapped, the libraries loaded. A change that adds any of them shows here; when
such a change is meant, the expectations below change with it (and docs/performance.md
says what it costs)."""

import os
import re
import subprocess
import unittest

from desktop import BIN, TerminalDesktopTest
from ptadesktop import PTA_DIALOG


# The entries before the dialog on the demo road, on the day's first run: the office
# display, the retrieval of the wait's first check, the TSM step's two displays, the OSI
# entry and the TST list's two displays.
ENTRIES_BEFORE_THE_DIALOG = ["PV", "IR", "TQT", "TQM", "OS", "TQT", "TQT"]
# Reads of the terminal's copy of the booking before the dialog.
BOOKING_READS_BEFORE_THE_DIALOG = 31
# The working window.
WINDOWS_BEFORE_THE_DIALOG = 1
# The Qt libraries pta links and the plugins Qt loads for it on X, by file name.
QT_LIBRARIES = {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6DBus.so.6", "libQt6XcbQpa.so.6",
                "libqxcb.so", "libcomposeplatforminputcontextplugin.so"}
# What the program itself names as needed; the X client library, to try the display
# before the application object, is one the X platform plugin loads anyway.
LINKED = {"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6", "libxcb.so.1", "libstdc++.so.6", "libm.so.6",
          "libgcc_s.so.1", "libc.so.6"}
# Loaded by the X platform plugin on its own, for the mouse pointers.
LOADED_BY_THE_PLATFORM = {"libXcursor.so.1"}


def needed(path):
    output = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", output))


def dependencies(paths):
    """Every library the dynamic linker loads for these files, by file name."""
    names = set()
    for path in paths:
        output = subprocess.run(["ldd", path], capture_output=True, text=True, check=True).stdout
        names |= {os.path.basename(line.split()[0]) for line in output.splitlines() if line.strip()}
    return names


class StartupGuard(TerminalDesktopTest):
    def test_the_demo_start_sends_maps_and_loads_only_what_the_dialog_needs(self):
        terminal = self.start_terminal(self.scenario("demo"))
        trace_path = os.path.join(self.runtime.name, "startup-trace.txt")
        env = dict(self.env, PTA_STARTUP_TRACE=trace_path)
        watched = subprocess.run([os.path.join(BIN, "window-watch"), PTA_DIALOG,
                                  os.path.join(self.program, "pta")],
                                 env=env, capture_output=True, text=True, timeout=90)
        self.assertEqual(watched.returncode, 0, watched.stderr)
        watch = dict(part.split("=") for part in watched.stdout.split())
        with open(trace_path) as trace:
            lines = trace.read().splitlines()
        self.assertEqual(lines[-1].split(" ", 2)[2], "start-up done", "the start completed its trace")

        stamps = [line.split(" ", 2)[2] for line in lines if not line.startswith("library ")]
        before_dialog = stamps[:stamps.index("dialog shown")]
        entries = [stamp.split(" ", 2)[2] for stamp in before_dialog if stamp.startswith("exchange entry ")]
        self.assertEqual(entries, ENTRIES_BEFORE_THE_DIALOG)
        self.assertEqual(before_dialog.count("exchange pnr"), BOOKING_READS_BEFORE_THE_DIALOG)
        self.assertEqual(before_dialog.count("attached"), 1, "one connection to the terminal")
        self.assertEqual(int(watch["maps_before"]), WINDOWS_BEFORE_THE_DIALOG)

        loaded = [line.split(" ", 1)[1] for line in lines if line.startswith("library ")]
        names = {os.path.basename(path) for path in loaded}
        program = os.path.join(self.program, "pta")
        self.assertEqual(needed(program), LINKED)
        plugins = [path for path in loaded if "/qt6/plugins/" in path]
        self.assertEqual({name for name in names if "Qt6" in name} | {os.path.basename(p) for p in plugins},
                         QT_LIBRARIES)
        expected = dependencies([program, *plugins]) | {os.path.basename(p) for p in plugins} \
            | LOADED_BY_THE_PLATFORM | dependencies([p for p in loaded if os.path.basename(p) in LOADED_BY_THE_PLATFORM])
        self.assertEqual(names - expected, set(), "libraries loaded beyond what pta and its plugins need")

        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


if __name__ == "__main__":
    unittest.main()

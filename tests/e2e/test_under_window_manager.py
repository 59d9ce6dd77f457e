"""pta under a real window manager: close boxes, focus and placement as an agent meets them.

The other end-to-end tests run on a bare X display; here Debian's openbox manages the
windows, and each window is closed through its close box (wmctrl asks the window
manager to close it, as a click on the box does).
"""

import os
import shutil
import subprocess
import unittest

from desktop import SOURCE, TerminalDesktopTest, screenshot, wait_for
from ptadesktop import MCO_LIST, PTA_DIALOG, SCRIPT_TITLE, TST_LIST, captioned, window_name


def window_manager_name():
    result = subprocess.run(["wmctrl", "-m"], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if line.startswith("Name:"):
            return line.split(":", 1)[1].strip()
    return None


def close_box(title):
    """Closes the window of exactly this title the way its close box does."""
    subprocess.run(["wmctrl", "-F", "-c", title], check=True, timeout=10)


def close_box_of(window):
    """Closes this window (an xdotool id) the way its close box does."""
    subprocess.run(["wmctrl", "-i", "-c", hex(int(window))], check=True, timeout=10)


def frame_origin(title):
    """The top-left corner of the managed window of exactly this title, on the screen."""
    result = subprocess.run(["wmctrl", "-l", "-G"], capture_output=True, text=True, check=True)
    for line in result.stdout.splitlines():
        # id, desktop, x, y, width, height, host, title
        fields = line.split(None, 7)
        if len(fields) == 8 and line.endswith(title.strip()):
            return int(fields[2]), int(fields[3])
    return None


@unittest.skipUnless(shutil.which("openbox") and shutil.which("wmctrl"),
                     "openbox and wmctrl are not installed (scripts/install-deps.sh)")
class UnderWindowManager(TerminalDesktopTest):
    @classmethod
    def setUpClass(cls):
        # One window manager for the whole set: it owns the display's windows until it ends.
        cls.window_manager = subprocess.Popen(["openbox", "--sm-disable", "--replace"],
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: window_manager_name() == "Openbox", what="the window manager")

    @classmethod
    def tearDownClass(cls):
        cls.window_manager.terminate()
        cls.window_manager.wait(timeout=10)

    def wait_for_dialog(self, pta):
        return wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]

    def test_the_dialogs_close_box_ends_the_run_without_updates(self):
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "demo.scn"))
        pta = self.start_pta()
        self.wait_for_dialog(pta)
        screenshot("pta-dialog-under-openbox")
        entries_before = self.transcript_text().count(">> script")

        close_box(PTA_DIALOG)
        self.assertEqual(self.wait_exit(pta), 0)
        wait_for(lambda: "script detached" in self.transcript_text(), what="the detach")
        self.assertEqual(self.transcript_text().count(">> script"), entries_before,
                         "closing the dialog sends no entry")
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_a_message_boxs_close_box_answers_it_and_the_run_ends(self):
        pta = self.start("pta")
        desktop = self.desktop(pta)
        box = desktop.window("message")
        self.assertIsNotNone(box, "the message box")
        self.assertEqual([window for window, _ in desktop.shown()], [box])
        self.assertEqual(window_name(box), SCRIPT_TITLE)
        close_box_of(box)
        self.assertEqual(self.wait_exit(pta), 1, "the message was a script error")

    def test_at_a_scale_factor_of_two_the_dialogs_title_bar_is_on_the_screen(self):
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "demo.scn"))
        self.env["QT_SCALE_FACTOR"] = "2"
        pta = self.start_pta()
        self.wait_for_dialog(pta)
        screenshot("pta-dialog-scale-2")
        origin = wait_for(lambda: frame_origin(PTA_DIALOG), what="the dialog's place")
        self.assertGreaterEqual(origin[0], 0)
        self.assertGreaterEqual(origin[1], 0)
        close_box(PTA_DIALOG)
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


    def test_the_wait_dialogs_close_box_cancels_the_wait_and_ends_the_run(self):
        terminal = self.start_terminal(
            self.scenario("waiting-for-fa", drop_line="central 3 fa 1 117-9876543210"))
        pta = self.start_pta()
        wait = self.desktop(pta).window("wait", timeout=60)
        self.assertIsNotNone(wait, "the wait dialog")
        screenshot("wait-for-mco-under-openbox")
        close_box_of(wait)
        self.assertEqual(self.wait_exit(pta), 0)
        wait_for(lambda: "script detached" in self.transcript_text(), what="the detach")
        self.assertNotIn("TQM", self.transcript_text(), "the run went no further than the wait")
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_the_mco_selections_close_box_ends_the_run(self):
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "three-tsms.scn"))
        pta = self.start_pta()
        select = wait_for(lambda: captioned(pta.pid, MCO_LIST), timeout=60, what="the MCO selection")[0]
        screenshot("select-mco-under-openbox")
        close_box_of(select)
        self.assertEqual(self.wait_exit(pta), 0)
        wait_for(lambda: "script detached" in self.transcript_text(), what="the detach")
        self.assertNotIn("TQM/M", self.transcript_text(), "no TSM was chosen")
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_the_tst_selections_close_box_ends_the_run(self):
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "forms-of-payment.scn"))
        pta = self.start_pta()
        selection = wait_for(lambda: captioned(pta.pid, TST_LIST), timeout=60, what="the TST selection")[0]
        screenshot("tst-selection-under-openbox")
        close_box_of(selection)
        self.assertEqual(self.wait_exit(pta), 0)
        wait_for(lambda: "script detached" in self.transcript_text(), what="the detach")
        self.assertNotIn("TQT/T", self.transcript_text(), "no TST was read")
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

if __name__ == "__main__":
    unittest.main()

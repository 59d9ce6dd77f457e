"""pta against a training terminal serving the demo booking."""

import filecmp
import glob
import os
import shutil
import subprocess
import unittest

from desktop import SOURCE, TerminalDesktopTest, screenshot, wait_for
from ptadesktop import PTA_DIALOG, SCRIPT_TITLE, captioned, press, window_geometry, window_name


class RunAgainstTerminal(TerminalDesktopTest):
    def setUp(self):
        super().setUp()
        work = self.runtime.name
        self.pristine_ini = os.path.join(work, "Mirtal.ini.before")
        shutil.copy(self.ini, self.pristine_ini)

        # Every answer held back, so the working window is seen while the host is busy.
        self.scenario = os.path.join(work, "demo-slow.scn")
        with open(os.path.join(SOURCE, "scenarios", "demo.scn")) as demo, open(self.scenario, "w") as slow:
            slow.write(demo.read() + "\ndelay 1500\n")

    def test_pta_attaches_shows_the_dialog_and_esc_leaves_everything_as_it_was(self):
        terminal = self.start_terminal(self.scenario)
        pta = self.start_pta()

        working = wait_for(self.desktop(pta).working_window, what="the working window")
        self.assertEqual(window_name(working), SCRIPT_TITLE)
        screenshot("working-window")
        wait_for(lambda: "script attached: pta" in self.transcript_text(), what="the attach")

        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        screenshot("pta-dialog")
        self.assertIn(">> script entryEx: PV", self.transcript_text())

        # A second run on the same session ends at once, silently, and never attaches.
        second = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(second)
        self.assertEqual(self.wait_exit(second), 0)
        self.assertEqual(self.transcript_text().count("script attached"), 1)
        # Its log says why, for the help desk that wonders where the run went.
        second_logs = glob.glob(os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs", f"run-*-{second.pid}.log"))
        self.assertEqual(len(second_logs), 1, second_logs)
        with open(second_logs[0]) as log:
            self.assertTrue(log.read().endswith(
                "end: at once, another run of pta is running on this terminal session\n"))

        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        self.assertTrue(filecmp.cmp(self.ini, self.pristine_ini, shallow=False),
                        "Esc leaves Mirtal.ini byte for byte as it was")

        wait_for(lambda: "script detached" in self.transcript_text(), what="the detach")
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_at_a_scale_factor_of_two_the_dialog_starts_on_the_screen(self):
        # 1088x1382 device pixels on a 1280x1024 screen: centred, its top would be off it,
        # and its lower third out of reach. Only the dialog is looked at: the answers
        # need not be held back.
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "demo.scn"))
        self.env["QT_SCALE_FACTOR"] = "2"
        pta = self.start_pta()
        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        screenshot("pta-dialog-scale-2-bare")
        x, y, width, height = window_geometry(dialog)
        self.assertGreaterEqual(x, 0)
        self.assertGreaterEqual(y, 0)
        # 1088x1382 as laid out: too high for the screen, so it scrolls inside the room it has.
        self.assertLessEqual(y + height, 1024)
        self.assertLessEqual(x + width, 1280)
        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


if __name__ == "__main__":
    unittest.main()

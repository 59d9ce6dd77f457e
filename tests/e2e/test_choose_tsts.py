"""pta on a booking with several stored fares: the agent chooses two with the keyboard."""

import os
import subprocess
import unittest

from desktop import SOURCE, DesktopTest, screenshot, wait_for
from ptadesktop import PTA_DIALOG, TST_LIST, captioned, copied_text, press, visible_windows


class ChooseTSTs(DesktopTest):
    def setUp(self):
        super().setUp()
        self.program = self.own_program()

    def window_named(self, process, caption):
        return wait_for(lambda: captioned(process.pid, caption), timeout=60, what=repr(caption))[0]

    def start_both(self, scenario):
        terminal = self.start("training-terminal", "--headless", "--session", self.env["VISMO_SESSION"],
                              "--scenario", os.path.join(SOURCE, "scenarios", scenario + ".scn"),
                              "--transcript", self.transcript, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")
        pta = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(pta)
        return terminal, pta

    def test_two_fares_chosen_with_the_keyboard_give_the_summed_pta_total(self):
        terminal, pta = self.start_both("forms-of-payment")

        selection = self.window_named(pta, TST_LIST)
        screenshot("tst-selection")
        # The first row is under the cursor: choose it and the next, then confirm.
        press(selection, "space", "Down", "space")
        screenshot("tst-selection-two-chosen")
        press(selection, "Return")

        dialog = self.window_named(pta, PTA_DIALOG)
        wait_for(lambda: selection not in visible_windows(pta.pid), what="the selection to close")
        screenshot("pta-dialog-two-tsts")
        transcript = self.transcript_text()
        self.assertIn(">> script display: TQT/T1", transcript)
        self.assertIn(">> script display: TQT/T2", transcript)
        self.assertNotIn("TQT/T3", transcript)

        # The remark and the office are proposed, so the focus starts in the PTA total;
        # Ctrl+C copies a field's selection as it copies a message box.
        press(dialog, "ctrl+a")
        self.assertEqual(copied_text(dialog).strip(), "SEK2800/TAX SEK200YQ")

        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_esc_in_the_choice_ends_pta_at_once(self):
        terminal, pta = self.start_both("several-tsts")
        selection = self.window_named(pta, TST_LIST)
        press(selection, "space", "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        entries = [line for line in self.transcript_text().splitlines() if ">> script" in line]
        self.assertTrue(entries[-1].endswith(": TQT"), entries[-1])
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


if __name__ == "__main__":
    unittest.main()

"""pta on a booking with several stored fares: the agent chooses two with the keyboard."""

import os
import unittest

from desktop import SOURCE, TerminalRun, copied_text, focus_and_type, screenshot, visible_windows, wait_for

SELECTION_CAPTION = "  PTA Script - TST Record list"
DIALOG_CAPTION = "  PTA Script - Prepaid Ticket Advice"


class ChooseTSTs(TerminalRun):
    def test_two_fares_chosen_with_the_keyboard_give_the_summed_pta_total(self):
        terminal = self.start_terminal(os.path.join(SOURCE, "scenarios", "forms-of-payment.scn"))
        pta = self.start_pta()

        selection = self.window_named(pta, SELECTION_CAPTION)
        screenshot("tst-selection")
        # The first row is under the cursor: choose it and the next, then confirm.
        focus_and_type(selection, "space", "Down", "space")
        screenshot("tst-selection-two-chosen")
        focus_and_type(selection, "Return")

        dialog = self.window_named(pta, DIALOG_CAPTION)
        wait_for(lambda: selection not in visible_windows(pta.pid), what="the selection to close")
        screenshot("pta-dialog-two-tsts")
        transcript = self.transcript_text()
        self.assertIn(">> script display: TQT/T1", transcript)
        self.assertIn(">> script display: TQT/T2", transcript)
        self.assertNotIn("TQT/T3", transcript)

        # The remark and the office are proposed, so the focus starts in the PTA total.
        focus_and_type(dialog, "ctrl+a")
        self.assertEqual(copied_text(dialog).strip(), "SEK2800/TAX SEK200YQ")

        focus_and_type(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


if __name__ == "__main__":
    unittest.main()

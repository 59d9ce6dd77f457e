"""pta reading the booking of a training terminal: the wait for a document that a
person issues at the terminal, and the choice among three TSMs with the keyboard."""

import unittest

from desktop import TerminalDesktopTest, screenshot, wait_for
from ptadesktop import MCO_LIST, PTA_DIALOG, SCRIPT_TITLE, captioned, press, visible_windows, window_name, xdotool


class ReadingTheBooking(TerminalDesktopTest):
    def start_terminal_window(self, scenario):
        terminal = self.start("training-terminal", "--session", self.env["VISMO_SESSION"],
                              "--scenario", scenario, "--transcript", self.transcript)
        window = wait_for(lambda: [w for w in visible_windows(terminal.pid)
                                   if window_name(w).startswith("Training terminal")],
                          what="the terminal's window")[0]
        return terminal, window

    def pta_dialog(self, pta):
        return wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]

    def end(self, pta, dialog, terminal):
        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.terminate()
        self.wait_exit(terminal)

    def test_the_wait_ends_when_a_person_issues_the_document_at_the_terminal(self):
        # Without the central side's own issuing, only the person completes the segment.
        terminal, terminal_window = self.start_terminal_window(
            self.scenario("waiting-for-fa", drop_line="central 3 fa 1 117-9876543210"))
        pta = self.start_pta()

        wait = self.desktop(pta).window("wait", timeout=60)
        self.assertIsNotNone(wait, "the wait dialog")
        self.assertEqual(window_name(wait), SCRIPT_TITLE)
        screenshot("wait-for-mco")
        self.assertRegex(self.transcript_text(), r"(?m): IR$")

        xdotool("windowfocus", "--sync", terminal_window)
        xdotool("type", "--delay", "30", "FA117-9876543210/S4")
        xdotool("key", "Return")

        dialog = self.pta_dialog(pta)
        screenshot("pta-dialog-after-wait")
        self.assertNotIn(wait, visible_windows(pta.pid))
        transcript = self.transcript_text()
        self.assertIn("FA117-9876543210/S4", transcript)
        # The 117 document, read after the wait, asks for the SK OSI element.
        self.assertIn("OS SK PTA", transcript)
        self.assertGreater(transcript.index("OS SK PTA"), transcript.index("FA117-9876543210/S4"))
        self.end(pta, dialog, terminal)

    def test_the_agent_picks_the_second_of_three_tsms_with_the_keyboard(self):
        terminal, _ = self.start_terminal_window(self.scenario("three-tsms"))
        pta = self.start_pta()

        select = wait_for(lambda: captioned(pta.pid, MCO_LIST), timeout=60, what="the MCO selection")[0]
        screenshot("select-mco")
        press(select, "Down", "Return")

        dialog = self.pta_dialog(pta)
        screenshot("pta-dialog-second-tsm")
        transcript = self.transcript_text()
        self.assertIn("TQM/M2", transcript)
        self.assertNotIn("TQM/M1", transcript)
        self.end(pta, dialog, terminal)


if __name__ == "__main__":
    unittest.main()

"""pta started while no training terminal serves the session."""

import unittest

from desktop import DesktopTest, screenshot
from ptadesktop import SCRIPT_TITLE, copied_text, press, window_name


class StartWithoutTerminal(DesktopTest):
    def test_the_only_message_is_the_connection_failure_and_ok_ends_the_program(self):
        pta = self.start("pta")

        desktop = self.desktop(pta)
        box = desktop.window("message")
        self.assertIsNotNone(box, "the message box")
        self.assertEqual([window for window, _ in desktop.shown()], [box], "exactly one message box")
        self.assertEqual(window_name(box), SCRIPT_TITLE)
        screenshot("start-without-terminal")

        copied = copied_text(box)
        self.assertIn("  PTA Script ", copied)
        self.assertIn("Failed to connect to Vismo session.\n\nVerify that there is a Vismo session started.",
                      copied)

        press(box, "Return")
        self.assertEqual(self.wait_exit(pta), 1, "a script error is a failure of the run")


if __name__ == "__main__":
    unittest.main()

"""pta started while no training terminal serves the session."""

import unittest

from desktop import DesktopTest, copied_message_box_text, focus_and_type, raw_window_name, \
    message_boxes, screenshot, wait_for


class StartWithoutTerminal(DesktopTest):
    def test_the_only_message_is_the_connection_failure_and_ok_ends_the_program(self):
        pta = self.start("pta")

        boxes = wait_for(lambda: message_boxes(pta.pid), what="the message box")
        self.assertEqual(len(boxes), 1, "exactly one message box")
        box = boxes[0]
        self.assertEqual(raw_window_name(box), "  PTA Script ")
        screenshot("start-without-terminal")

        copied = copied_message_box_text(box)
        self.assertIn("  PTA Script ", copied)
        self.assertIn("Failed to connect to Vismo session.\n\nVerify that there is a Vismo session started.",
                      copied)

        focus_and_type(box, "Return")
        self.assertEqual(self.wait_exit(pta), 1, "a script error is a failure of the run")


if __name__ == "__main__":
    unittest.main()

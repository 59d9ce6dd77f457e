"""Every window of pta on the smallest screens it must serve, each on a display of its own:
1280x1024 at a scale factor of 2 and 1024x768 at 1. The wait, the MCO selection and the
PTA dialog lie wholly on the screen, and the PTA dialog's Cancel is reached with the
mouse and with the keyboard. Screenshots of each are kept."""

import os
import subprocess
import unittest

from desktop import TerminalDesktopTest, screenshot, wait_for
from ptadesktop import MCO_LIST, PTA_DIALOG, captioned, press, window_geometry, xdotool


class ScreenFit(TerminalDesktopTest):
    def use_screen(self, width, height, scale):
        """A virtual display of this size for the rest of the test, pta at this scale."""
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                                   "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            display = ":" + numbers.readline().strip()
        self.addCleanup(lambda: (server.terminate(), server.wait(timeout=10)))
        previous = os.environ.get("DISPLAY")
        self.addCleanup(lambda: os.environ.__setitem__("DISPLAY", previous) if previous
                        else os.environ.pop("DISPLAY", None))
        # xdotool and the screenshots take the display from our own environment.
        os.environ["DISPLAY"] = display
        self.env["DISPLAY"] = display
        self.env["QT_SCALE_FACTOR"] = str(scale)
        self.screen = (width, height)
        self.scale = scale
        self.name = f"{width}x{height}-scale-{scale}"

    def assert_on_screen(self, window, what):
        x, y, width, height = window_geometry(window)
        self.assertGreaterEqual(x, 0, what)
        self.assertGreaterEqual(y, 0, what)
        self.assertLessEqual(x + width, self.screen[0], what)
        self.assertLessEqual(y + height, self.screen[1], what)

    def pta_dialog(self, pta):
        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        self.assert_on_screen(dialog, "the PTA dialog")
        return dialog

    def the_wait_and_a_click_on_cancel(self):
        terminal = self.start_terminal(self.scenario("waiting-for-fa"))
        pta = self.start_pta()
        wait = self.desktop(pta).window("wait", timeout=60)
        self.assertIsNotNone(wait, "the wait dialog")
        self.assert_on_screen(wait, "the wait dialog")
        screenshot("wait-for-mco-" + self.name)

        dialog = self.pta_dialog(pta)
        screenshot("pta-dialog-" + self.name)
        # Cancel, where the layout puts it (6960, 840; 1035 x 375 twips), with the mouse.
        x, y = ((6960 + 1035 // 2) * self.scale // 15, (840 + 375 // 2) * self.scale // 15)
        xdotool("mousemove", "--window", dialog, str(x), str(y))
        xdotool("click", "1")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.wait_exit(terminal)

    def the_mco_selection_and_esc(self):
        terminal = self.start_terminal(self.scenario("three-tsms"))
        pta = self.start_pta()
        select = wait_for(lambda: captioned(pta.pid, MCO_LIST), timeout=60, what="the MCO selection")[0]
        self.assert_on_screen(select, "the MCO selection")
        screenshot("select-mco-" + self.name)
        press(select, "Down", "Return")
        dialog = self.pta_dialog(pta)
        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.wait_exit(terminal)

    def test_1280x1024_at_a_scale_factor_of_two(self):
        self.use_screen(1280, 1024, 2)
        self.the_wait_and_a_click_on_cancel()
        self.the_mco_selection_and_esc()

    def test_1024x768_at_a_scale_factor_of_one(self):
        self.use_screen(1024, 768, 1)
        self.the_wait_and_a_click_on_cancel()
        self.the_mco_selection_and_esc()


if __name__ == "__main__":
    unittest.main()

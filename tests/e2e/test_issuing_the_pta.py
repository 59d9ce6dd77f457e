"""pta issuing the demo PTA against a training terminal: Enter on the dialog writes the
PTA into the booking, updates the stored fare, prints, transmits, queues and ends."""

import os
import re
import subprocess
import unittest

from desktop import DesktopTest, SOURCE, screenshot, wait_for
from ptadesktop import PTA_DIALOG, captioned, press


# The update entries of the demo PTA, in the order they must reach the host.
DEMO_UPDATES = [
    "7/OK/CPHSK0001",
    "9/O/PT/CASH",
    "FO117-1234567890/STO/80246878/P1-2",
    "TTU/T1/PTA/",
    "PRT/RT",
    "BTR/P1-2",
    "QE/CPHSK0001/80C2",
    "TQTP",
]


class IssuingThePTA(DesktopTest):
    def setUp(self):
        super().setUp()
        self.program = self.own_program()
        self.dump = os.path.join(self.runtime.name, "dump.txt")

    def test_enter_on_the_demo_dialog_issues_the_pta_and_ends_the_run(self):
        terminal = self.start("training-terminal", "--headless", "--session", self.env["VISMO_SESSION"],
                              "--scenario", os.path.join(SOURCE, "scenarios", "demo.scn"),
                              "--transcript", self.transcript, "--dump", self.dump,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")
        pta = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(pta)

        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        shot = screenshot("demo-pta-dialog")
        self.assertEqual(os.stat(shot).st_mode & 0o077, 0, "the dialog may show a card number: the user's alone")
        press(dialog, "Return")
        self.assertEqual(self.wait_exit(pta, timeout=60), 0)

        # "12:00:00.000 >> script entryEx: PV": what the script sent, in order.
        sent = re.findall(r"(?m)^\S+ >> script \w+: (.*)$", self.transcript_text())
        positions = []
        for update in DEMO_UPDATES:
            found = [i for i, entry in enumerate(sent) if entry.startswith(update)]
            self.assertTrue(found, f"{update} was not sent:\n" + "\n".join(sent))
            positions.append(found[0])
        self.assertEqual(positions, sorted(positions), "the updates reach the host in their order")

        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)
        with open(self.dump) as dump:
            booking = dump.read()
        for element in ("TK OK/CPHSK0001", "FP O/PT/CASH/T1", "FO 117-1234567890/STO/80246878/P1-2",
                        "RM *FARE:", "OP ", "PTA     FIF/FASEK5000", "ON QUEUE CPHSK0001 80C2"):
            self.assertIn(element, booking)


if __name__ == "__main__":
    unittest.main()

"""The run log a real run leaves for the help desk, card numbers masked."""

import os
import shutil
import signal
import subprocess
import unittest

from desktop import SOURCE, DesktopTest, wait_for
from ptadesktop import PTA_DIALOG, SCRIPT_TITLE, captioned, press, window_name
CARD = "4111111111111111"


class RunLog(DesktopTest):
    def setUp(self):
        super().setUp()
        self.program = self.own_program()
        # The demo booking paid by card: the number stands in the stored MCO data the
        # run displays.
        self.scenario = os.path.join(self.runtime.name, "card.scn")
        with open(os.path.join(SOURCE, "scenarios", "demo.scn")) as demo, open(self.scenario, "w") as card:
            card.write(demo.read().replace("  fop CASH", f"  fop CCVI{CARD}/0829"))

    def test_a_run_logs_its_entries_answers_and_end_with_the_card_number_masked(self):
        terminal = self.start("training-terminal", "--headless", "--session", self.env["VISMO_SESSION"],
                              "--scenario", self.scenario, "--transcript", self.transcript,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")
        pta = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(pta)
        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        press(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)
        self.assertIn(CARD, self.transcript_text(), "the card number went through the terminal")

        runs = os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs")
        logs = os.listdir(runs)
        self.assertEqual(len(logs), 1, logs)
        log_path = os.path.join(runs, logs[0])
        self.assertEqual(os.stat(log_path).st_mode & 0o077, 0, "only the user reads the log")
        with open(log_path) as log:
            text = log.read()
        # Kept beside the test's output, for the help desk's eyes.
        output = os.environ.get("PTA_TEST_OUTPUT")
        if output:
            os.makedirs(output, exist_ok=True)
            shutil.copy(log_path, os.path.join(output, "run-log-with-card.log"))
        self.assertNotIn(CARD, text)
        self.assertIn("CCVI" + "X" * 12 + CARD[-4:], text)
        for entry in (", long entry: PV\n", ", checked entry: IR\n", ", long entry: TQM\n"):
            self.assertIn(entry, text)
        self.assertRegex(text, r"answer \d+ after \d+ ms")
        # A booking read that found what the read before it found names that read.
        self.assertRegex(text, r"\n\S+ answer \d+ after \d+ ms, the same booking as answer \d+\n")
        self.assertTrue(text.endswith("end: in order, the agent pressed Cancel in the PTA dialog\n"), text)

    def only_log_text(self):
        runs = os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs")
        logs = os.listdir(runs)
        self.assertEqual(len(logs), 1, logs)
        with open(os.path.join(runs, logs[0])) as log:
            return log.read()

    def test_a_run_whose_link_breaks_fails_and_its_last_line_names_the_break(self):
        # The terminal breaks the connection at the run's first entry.
        scenario = os.path.join(self.runtime.name, "dropping.scn")
        with open(os.path.join(SOURCE, "scenarios", "demo.scn")) as demo, open(scenario, "w") as dropping:
            dropping.write(demo.read() + "\ndrop-after 0\n")
        terminal = self.start("training-terminal", "--headless", "--session", self.env["VISMO_SESSION"],
                              "--scenario", scenario, "--transcript", self.transcript,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")
        pta = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(pta)
        box = self.desktop(pta).window("message")
        self.assertIsNotNone(box, "the message box")
        self.assertEqual(window_name(box), SCRIPT_TITLE)
        press(box, "Return")
        self.assertEqual(self.wait_exit(pta), 1, "a broken link is a failure of the run")
        self.assertTrue(self.only_log_text().endswith(
            "end: in order, the link to the terminal session broke: "
            "the connection to the terminal session was lost\n"), self.only_log_text())
        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)

    def test_a_run_ended_by_a_signal_says_so_in_its_last_line(self):
        for name in ("SIGTERM", "SIGINT", "SIGHUP"):
            with self.subTest(signal=name):
                runs = os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs")
                shutil.rmtree(runs, ignore_errors=True)
                # No terminal: pta shows its connection failure and waits for the agent.
                pta = self.start("pta")
                self.assertIsNotNone(self.desktop(pta).window("message"), "the message box")
                pta.send_signal(getattr(signal, name))
                self.assertEqual(self.wait_exit(pta), 128 + getattr(signal, name))
                logs = os.listdir(runs)
                self.assertEqual(len(logs), 1, logs)
                with open(os.path.join(runs, logs[0])) as log:
                    text = log.read()
                self.assertTrue(text.endswith(f"end: ended by signal {name}\n"), text)


if __name__ == "__main__":
    unittest.main()

"""The recorded runs of the shipped roads, replayed by the training terminal.

Each log in logs/ was made by scripts/record-roads.sh with the program as it then was.
Replaying it with the program as it is now shows any change that alters an entry, an
answer read, a message or a proposal on a road, as a divergence with the request or
the window that differs. A recording made afresh that no longer matches the kept one
is stale.
"""

import os
import re
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
REPLAY = os.path.join(SOURCE, "scripts", "replay.sh")
LOGS = os.path.join(HERE, "logs")
# Every shipped scenario is a road with its recorded run.
ROADS = sorted(name[:-len(".scn")] for name in os.listdir(os.path.join(SOURCE, "scenarios")) if name.endswith(".scn"))


def replay(*args, timeout=120):
    return subprocess.run([REPLAY, *args], capture_output=True, text=True, timeout=timeout)


def recorded(road):
    """The lines of a recorded run."""
    with open(os.path.join(LOGS, road + ".log"), encoding="utf-8") as log:
        return log.read().split("\n")


def first_line_with(lines, text):
    """The number, from 1, of the first line that holds text."""
    return next(number for number, line in enumerate(lines, 1) if text in line)


def story(path):
    """A log as a replay sees it: without the times, the milliseconds, and the start
    line's program folder and session, which differ from one recording to the next."""
    with open(path, encoding="utf-8") as log:
        lines = log.read().split("\n")
    kept = []
    for line in lines:
        line = re.sub(r"^\S+T\S+ ", "", line)
        if line.startswith("start: "):
            continue
        kept.append(re.sub(r" after \d+ ms", " after ms", line))
    return kept


class RecordedRoads(unittest.TestCase):
    def test_every_road_has_its_recorded_run(self):
        for road in ROADS:
            self.assertTrue(os.path.exists(os.path.join(LOGS, road + ".log")),
                            f"scenarios/{road}.scn has no recorded run: run scripts/record-roads.sh {road}")
        self.assertEqual([log for log in sorted(os.listdir(LOGS)) if log[:-len(".log")] not in ROADS], [],
                         "a recorded run whose scenario is gone")

    def test_each_recorded_run_replays_without_divergence(self):
        for road in ROADS:
            with self.subTest(road=road):
                result = replay("--unattended", os.path.join(LOGS, road + ".log"))
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertRegex(result.stdout, r"^replayed \d+ requests, no divergence\n$")

    def test_each_recorded_run_is_what_the_program_records_today(self):
        with tempfile.TemporaryDirectory() as fresh:
            for road in ROADS:
                with self.subTest(road=road):
                    made = os.path.join(fresh, road + ".log")
                    result = replay("--record", os.path.join(SOURCE, "scenarios", road + ".scn"), made)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertEqual(story(made), story(os.path.join(LOGS, road + ".log")),
                                     f"tests/replay/logs/{road}.log is stale: the program records this road "
                                     "differently now; run scripts/record-roads.sh and look at the difference")

    def test_an_edited_answer_diverges_at_the_first_later_request_that_differs(self):
        with open(os.path.join(LOGS, "demo.log"), encoding="utf-8") as log:
            text = log.read()
        # The TSM's fee, as the host answered the TSM display, and as the PTA dialog
        # proposed it.
        fee, proposed = "\n    FEE     150\n", '\n    txtMCOFee = "150" (disabled)\n'
        self.assertEqual(text.count(fee), 1)
        self.assertEqual(text.count(proposed), 1)
        # The fee reaches the host first in the joined entry of the new elements.
        request = re.search(r"request (\d+), (long entry: FO[^\n]*)", text)
        cases = [
            # The dialog proposes the other fee before any request carries it.
            ("the answer alone", text.replace(fee, fee.replace("150", "250")),
             r'^diverged after request \d+ of \d+: the log showed "PTA dialog shown with: txtMCOFee = "150" '
             r'\(disabled\)", the run showed "PTA dialog shown with: txtMCOFee = "250" \(disabled\)"\n$'),
            # A what-if: the answer and what the agent saw of it, so that the request
            # that carries it is the first to differ.
            ("the answer and its proposal", text.replace(fee, fee.replace("150", "250"))
             .replace(proposed, proposed.replace("150", "250")),
             rf"^diverged at request {request.group(1)} of \d+: the log expected "
             rf"\"{re.escape(request.group(2))}\", came \"long entry: FO[^\"]*SEK250XP"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, content, said in cases:
                with self.subTest(edited=name):
                    edited = os.path.join(folder, "edited.log")
                    with open(edited, "w", encoding="utf-8") as log:
                        log.write(content)
                    result = replay("--unattended", edited)
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertRegex(result.stdout, said)

    def test_a_log_that_cannot_be_read_is_said_in_one_line_with_its_line(self):
        lines = recorded("demo")
        chosen = recorded("three-tsms")
        ends = [i for i, line in enumerate(lines) if " end: " in line]
        first = first_line_with(lines, " request 1, ")
        cases = [
            ("not a log line", lines[:5] + ["garbage"] + lines[5:], r":6: not a line of a run log$"),
            ("cut short", ["\n".join(lines)[:-1]], r": the log is cut short"),
            ("unknown version", [lines[0].replace("version 1", "version 7")] + lines[1:],
             r":1: run log version 7 is not known"),
            ("a row that is no number", [line.replace("MCO selection: row 1 chosen", "MCO selection: row abc chosen")
                                         for line in chosen],
             rf":{first_line_with(chosen, 'MCO selection: row 1 chosen')}: an MCO selection that is written wrong$"),
            ("an indented line under a request", lines[:first] + ["    RT"] + lines[first:],
             rf":{first + 1}: an indented line under a line that takes none$"),
            ("a setting's name that ends its section",
             [line.replace("] PrintPNR = ", "] Print]PNR = ") for line in lines],
             rf":{first_line_with(lines, '] PrintPNR = ')}: a value read under a name no setting has$"),
            ("a value with a line break", [line.replace('OPText = "CHECK', r'OPText = "\x0aCHECK') for line in lines],
             rf":{first_line_with(lines, 'OPText = ' + chr(34) + 'CHECK')}: a value read that holds a NUL or a line break"),
            ("a line after the end line", lines[:ends[0] + 1] + [lines[ends[0]].replace(" end: ", " answered OK # ")]
             + lines[ends[0] + 1:], rf":{ends[0] + 2}: a line after the end line \(line {ends[0] + 1}\)"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, content, message in cases:
                with self.subTest(case=name):
                    path = os.path.join(folder, "broken.log")
                    with open(path, "w", encoding="utf-8") as log:
                        log.write("\n".join(content))
                    result = replay("--unattended", path)
                    self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                    self.assertEqual(len(result.stderr.strip().split("\n")), 1, result.stderr)
                    self.assertRegex(result.stderr.strip(), message)

    def test_a_log_whose_line_ends_were_turned_into_crlf_replays_as_it_was(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "mailed.log")
            with open(path, "w", encoding="utf-8", newline="\r\n") as log:
                log.write("\n".join(recorded("demo")))
            result = replay("--unattended", path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(result.stdout, r"^replayed \d+ requests, no divergence\n$")

    def test_a_window_the_log_did_not_show_is_a_divergence_said_in_one_line(self):
        """The replay compares what the run showed with what the log says it showed, and
        ends at the first window that differs; it never waits for one that will not come."""
        cases = [
            # The booking reads lack the mandatory AP element: the run shows its message
            # where the log showed the PTA dialog.
            ("demo", '{"code":"AP","nr":6,"text":"STO 08-123456"},', "",
             r'the log showed "PTA dialog shown" after request \d+, the run showed "message "  PTA Script " '
             r'\(OK only, warning\): Mandatory element\(s\) missing! .*Missing elements are: AP"'),
            ("fee-with-separator", "\n    Error MCOFee was not found", "\n    Fault MCOFee was not found",
             r'the log showed "message "  PTA Script " \(OK only, critical\): Fault MCOFee was not found in the MCO '
             r'FEE 1,234.50", the run showed "message "  PTA Script " \(OK only, critical\): Error MCOFee .*'),
            ("demo", '\n    txtCommission = "4"\n', '\n    txtCommission = "5"\n',
             r'the log showed "PTA dialog shown with: txtCommission = "5"", '
             r'the run showed "PTA dialog shown with: txtCommission = "4""'),
            ("three-tsms", "MCO selection shown with 3 rows", "MCO selection shown with 4 rows",
             r'the log showed "MCO selection shown with 4 rows" after request \d+, '
             r'the run showed "MCO selection shown with 3 rows"'),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for road, was, edited, said in cases:
                with self.subTest(road=road, edited=edited or was):
                    text = "\n".join(recorded(road))
                    self.assertIn(was, text)
                    path = os.path.join(folder, "edited.log")
                    with open(path, "w", encoding="utf-8") as log:
                        log.write(text.replace(was, edited))
                    result = replay("--unattended", path, timeout=60)
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertRegex(result.stdout, rf"^diverged after request \d+ of \d+: {said}\n$")

    def test_a_replay_with_a_display_is_compared_with_its_log_once_it_has_ended(self):
        """What the person saw is compared after the run: scripts/replay_compare.py with
        the logged run and the replay's own log."""
        logged = "\n".join(recorded("tsm-without-fee"))
        message = re.search(r"(?m)^\S+ message .*\n(?:    .*\n)+\S+ answered OK\n", logged + "\n").group(0)
        cases = [
            ("the same run", logged, 0, r"^$"),
            ("another text", logged.replace(message, message.replace("\n    ", "\n    Not quite: ", 1)), 1,
             r'^diverged after request \d+ of \d+: the log showed "message .*", the run showed "message .*Not quite: '),
            ("the box never shown", logged.replace(message, ""), 1,
             r'^diverged after request \d+ of \d+: the log showed "message .*", the run ended without it\n$'),
        ]
        with tempfile.TemporaryDirectory() as folder:
            original = os.path.join(folder, "logged.log")
            with open(original, "w", encoding="utf-8") as log:
                log.write(logged)
            for name, replayed, status, said in cases:
                with self.subTest(replay=name):
                    path = os.path.join(folder, "replayed.log")
                    with open(path, "w", encoding="utf-8") as log:
                        log.write(replayed)
                    result = subprocess.run(["python3", os.path.join(SOURCE, "scripts", "replay_compare.py"),
                                             original, path], capture_output=True, text=True, timeout=60)
                    self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                    self.assertRegex(result.stdout, said)

    def test_a_request_holding_the_transcripts_own_words_is_said_whole(self):
        text = "\n".join(recorded("demo"))
        logged = re.search(r"request \d+, long entry: (FO[^\n]*)", text).group(1)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "edited.log")
            with open(path, "w", encoding="utf-8") as log:
                log.write(text.replace(logged, logged + " -- replay ended: replayed 1 requests, no divergence"))
            result = replay("--unattended", path)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertRegex(result.stdout, r"^diverged at request \d+ of \d+: the log expected \"long entry: FO"
                                        r"[^\"]* -- replay ended: replayed 1 requests, no divergence\", came ")


if __name__ == "__main__":
    unittest.main()

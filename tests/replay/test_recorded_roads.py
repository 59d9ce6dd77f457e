"""The recorded runs of the shipped roads, replayed by the training terminal.

Each log in logs/ was made by scripts/record-roads.sh with the program as it then was.
Replaying it with the program as it is now shows any change that alters an entry, an
answer read or a message on a road, as a divergence with the request that differs. A
recording made afresh that no longer matches the kept one is stale.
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
with open(os.path.join(HERE, "roads.txt")) as listed:
    ROADS = listed.read().split()


def replay(*args):
    return subprocess.run([REPLAY, *args], capture_output=True, text=True, timeout=120)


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
        self.assertEqual(sorted(ROADS), sorted(f[:-len(".scn")] for f in os.listdir(os.path.join(SOURCE, "scenarios"))),
                         "every shipped scenario is a recorded road")
        for road in ROADS:
            self.assertTrue(os.path.exists(os.path.join(LOGS, road + ".log")), road)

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
        # The TSM's fee, as the host answered the TSM display.
        self.assertEqual(text.count("\n    FEE     150\n"), 1)
        with tempfile.TemporaryDirectory() as folder:
            edited = os.path.join(folder, "edited.log")
            with open(edited, "w", encoding="utf-8") as log:
                log.write(text.replace("\n    FEE     150\n", "\n    FEE     250\n"))
            result = replay("--unattended", edited)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        # The fee reaches the host first in the joined entry of the new elements.
        expected = re.search(r"request (\d+), (long entry: FO[^\n]*)", text)
        self.assertRegex(result.stdout, rf"^diverged at request {expected.group(1)} of \d+: the log expected "
                                        rf"\"{re.escape(expected.group(2))}\", came \"long entry: FO[^\"]*SEK250XP")

    def test_a_log_that_cannot_be_read_is_said_in_one_line_with_its_line(self):
        with open(os.path.join(LOGS, "demo.log"), encoding="utf-8") as log:
            lines = log.read().split("\n")
        cases = [
            ("not a log line", lines[:5] + ["garbage"] + lines[5:], r":6: not a line of a run log$"),
            ("cut short", ["\n".join(lines)[:-1]], r": the log is cut short"),
            ("unknown version", [lines[0].replace("version 1", "version 7")] + lines[1:],
             r":1: run log version 7 is not known"),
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


if __name__ == "__main__":
    unittest.main()

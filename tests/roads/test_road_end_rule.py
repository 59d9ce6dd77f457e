"""The one rule for how a road ended (scripts/ptadesktop/road-ends.txt), read from a run
log in C++ as the road tests read it (road-end-of) and in Python as the desktop driver
does: both come to the same end on every log of the table, the one the rule means, and
both refuse a rule they cannot read, naming its line."""

import os
import subprocess
import tempfile
import unittest

from ptadesktop import log_events, roadend

ROAD_END_OF = os.environ["ROAD_END_OF"]
BOX = 'message "  PTA Script " (OK only, critical):'
QUESTION = 'message "  PTA Script " (OK/Cancel):'


def log_text(*events):
    """A run log of the events: "entry X" is an entry with its answer, "read" a booking
    read with its answer, anything else an event whose lines are split at "\n"."""
    lines, number = ["run log version 1"], 0
    for event in events:
        if event.startswith(("entry ", "read")):
            number += 1
            if event == "read":
                lines += [f"request {number}, booking read", f"answer {number} after 0 ms:", "    null"]
            else:
                lines += [f"request {number}, long entry: {event[len('entry '):]}",
                          f"answer {number} after 0 ms, carried out:", "    OK"]
        else:
            first, *rest = event.split("\n")
            lines += [first] + ["    " + line for line in rest]
    return "".join(f"2026-03-02T10:00:00.{index:03d}+00:00 {line}\n" if not line.startswith("    ") else line + "\n"
                   for index, line in enumerate(lines))


DIALOG = ("PTA dialog shown with:\n" 'txtPTA = "SEK5300"')
OK = "PTA dialog OK pressed, the agent changed:\nnothing changed"
ISSUED = "end: in order, the PTA was issued"
AFTER_ERROR = "end: in order, after a script error"

CASES = [
    ("issued", ["entry IR", DIALOG, OK, "entry FO", ISSUED], "issued"),
    ("a question answered on the way does not end it",
     ["entry IR", DIALOG, OK, "entry QE/CPHSK0001/80C2", QUESTION + "\nNot queued. Go on?", "answered OK",
      "entry TQTP", ISSUED], "issued"),
    ("a message after the last entry, its text folded",
     ["entry IR", BOX + "\nNo MCO's in PNR,\n   script is closing", "answered OK", AFTER_ERROR],
     "message: No MCO's in PNR, script is closing"),
    ("a message before any entry", [BOX + "\nUnable to retrieve the PNR.", "answered OK", AFTER_ERROR],
     "message: Unable to retrieve the PNR."),
    ("a message ends it however the run ended", ["entry IR", BOX + "\nLost.", "end: at once, the link broke"],
     "message: Lost."),
    ("a message after OK and its last entry", [DIALOG, OK, "entry BTR", BOX + "\nBTR refused", "answered OK",
                                               AFTER_ERROR], "message: BTR refused"),
    ("a booking read after the message is no entry", [BOX + "\nNo TST", "answered OK", "read", AFTER_ERROR],
     "message: No TST"),
    ("a script error after the last entry, by its number",
     ["entry IR", "entry BTR", "script error 75 shown", BOX + "\nBTR refused", "answered OK",
      AFTER_ERROR], "error 75"),
    ("a script error before any entry", ["script error 36 shown", BOX + "\nUnable to retrieve the PNR.",
                                          "answered OK", AFTER_ERROR], "error 36"),
    ("a script error before the last entry is no end",
     ["script error 61 shown", BOX + "\nNot now", "answered OK", "entry IR", AFTER_ERROR], "none"),
    ("the wait cancelled", ["entry IR", "wait for the MCO documents shown", "entry IR",
                            "wait for the MCO documents cancelled",
                            "end: in order, the agent cancelled the wait for the MCO documents"], "wait cancelled"),
    ("OK pressed, but the run ended at once", [DIALOG, OK, "entry FO", "end: at once, ended by the test"], "none"),
    ("no end line", ["entry IR", DIALOG], "none"),
    ("Cancel in the dialog", [DIALOG, "PTA dialog Cancel pressed, the agent changed:\nnothing changed",
                              "end: in order, the agent pressed Cancel in the PTA dialog"], "none"),
    ("an entry that reads like the end line is none", [DIALOG, OK, "entry end: in order, the PTA was issued"],
     "none"),
]


def python_end(rule, log):
    try:
        end = roadend.end_of(log_events(log), roadend.read_rule(rule))
    except roadend.RuleError as refused:
        return 2, str(refused)
    if end is None:
        return 0, "none"
    if end[0] == "error":
        return 0, f"error {end[1]}"
    return 0, f"message: {end[1]}" if end[0] == "message" else end[0]


def cpp_end(rule, log):
    done = subprocess.run([ROAD_END_OF, rule, log], capture_output=True, text=True, timeout=30)
    return done.returncode, (done.stdout if done.returncode == 0 else done.stderr).strip()


class RoadEndRule(unittest.TestCase):
    def test_both_readers_come_to_the_end_each_log_means(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "run.log")
            for name, events, end in CASES:
                with self.subTest(name):
                    with open(log, "w", encoding="utf-8") as written:
                        written.write(log_text(*events))
                    self.assertEqual(cpp_end(roadend.RULE_FILE, log), (0, end), "C++")
                    self.assertEqual(python_end(roadend.RULE_FILE, log), (0, end), "Python")

    def test_both_readers_refuse_a_rule_they_cannot_read_naming_its_line(self):
        cases = [
            ("a condition no reader knows", "issued | end in order | ended in order"),
            ("an end without a condition", "issued"),
            ("an end no expect line names", "finished | end in order"),
            ("a condition without its text", "issued | logged"),
            ("two numbers in one condition", "error | end | last script error # shown #"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            rule, log = os.path.join(folder, "road-ends.txt"), os.path.join(folder, "run.log")
            with open(log, "w", encoding="utf-8") as written:
                written.write(log_text(ISSUED))
            for name, line in cases:
                with self.subTest(name):
                    with open(rule, "w", encoding="utf-8") as written:
                        written.write(f"# an end a line\nmessage | end | last message\n{line}\n")
                    for reader in (cpp_end, python_end):
                        status, said = reader(rule, log)
                        self.assertEqual(status, 2, f"{reader.__name__}: {said}")
                        self.assertTrue(said.startswith(f"{rule}:3: "), f"{reader.__name__}: {said}")


if __name__ == "__main__":
    unittest.main()

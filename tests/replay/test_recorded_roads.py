"""The recorded runs of the shipped roads, replayed by the training terminal.

Each log in logs/ was made by scripts/record-roads.sh with the program as it then was,
in the stable form (no times). Replaying it with the program as it is now shows any
change that alters an entry, an answer read, a message or a proposal on a road, as a
divergence with the request or the window that differs. A recording made afresh that is
not line for line the kept one is stale.
"""

import contextlib
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

# scripts/ is on PYTHONPATH, as the test command sets it.
from stable_log import stable_form

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
REPLAY = os.path.join(SOURCE, "scripts", "replay.sh")
LOGS = os.path.join(HERE, "logs")
BIN = os.environ.get("PTA_BIN", os.path.join(SOURCE, "build", "bin"))
# Every shipped scenario is a road with its recorded run.
ROADS = sorted(name[:-len(".scn")] for name in os.listdir(os.path.join(SOURCE, "scenarios")) if name.endswith(".scn"))


def replay(*args, timeout=120):
    return subprocess.run([REPLAY, *args], capture_output=True, text=True, timeout=timeout)


# What wine says when it could not start a program at all (its start.exe, tried after its
# own start of the program failed), before any code of ours ran. Seen under wine now and
# then on a machine that several full test runs shared, about once in a thousand starts.
WINE_COULD_NOT_START = "Application could not be started, or no application associated with the specified file."


def replayed_once_wine_started_it(log):
    """An unattended replay, made again once when wine could not start one of its
    programs, and said on the error output."""
    result = replay("--unattended", log)
    if WINE_COULD_NOT_START not in result.stdout + result.stderr:
        return result
    print(f"{os.path.basename(log)}: wine could not start a program of the replay; replayed again:\n"
          f"{result.stdout}{result.stderr}", file=sys.stderr)
    return replay("--unattended", log)


def recorded(road):
    """The lines of a recorded run."""
    with open(os.path.join(LOGS, road + ".log"), encoding="utf-8") as log:
        return log.read().split("\n")


def first_line_with(lines, text):
    """The number, from 1, of the first line that holds text."""
    return next(number for number, line in enumerate(lines, 1) if text in line)


def programs_of_the_replay(folder, terminal=None, pta=None):
    """A programs' folder for the replay: the build's own, but for a training terminal
    that runs the shell script terminal where it should serve a session (the replay's
    folder it makes as the real one does), and a pta that is the shell script pta. The
    real pta is a copy, which reads the INI beside it."""
    for name, body in (("training-terminal", terminal), ("pta", pta)):
        program = os.path.join(folder, name)
        if body is None:
            shutil.copy2(os.path.join(BIN, name), program)
            continue
        with open(program, "w", encoding="utf-8") as script:
            script.write(f"""#!/bin/sh
case " $* " in *" --replay-folder "*) exec {os.path.join(BIN, name)} "$@" ;; esac
{body}
""")
        os.chmod(program, 0o755)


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
                result = replayed_once_wine_started_it(os.path.join(LOGS, road + ".log"))
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertRegex(result.stdout, r"^replayed \d+ requests, no divergence\n$")

    def test_each_recorded_run_is_what_the_program_records_today(self):
        with tempfile.TemporaryDirectory() as fresh:
            for road in ROADS:
                with self.subTest(road=road):
                    made = os.path.join(fresh, road + ".log")
                    result = replay("--record", os.path.join(SOURCE, "scenarios", road + ".scn"), made)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    with open(made, encoding="utf-8") as log:
                        fresh_lines = log.read().split("\n")
                    self.assertEqual(fresh_lines, recorded(road),
                                     f"tests/replay/logs/{road}.log is stale: the program records this road "
                                     "differently now; run scripts/record-roads.sh and look at the difference")

    def test_the_stable_form_is_the_log_without_its_clock_and_the_recordings_own_names(self):
        start = "2026-03-02T10:00:00.012+00:00 start: pta 0.1.0, terminal session replay-4242, " \
                "program folder /tmp/pta-replay.Ab12Cd"
        cases = [
            ("an event", ["2026-03-02T10:00:00.331+00:00 request 1, long entry: PV"], ["request 1, long entry: PV"]),
            ("an answer and its display",
             ["2026-03-02T10:00:00.331+00:00 answer 1 after 12 ms, carried out:", "    answer 1 after 5 ms", ""],
             ["answer 1, carried out:", "    answer 1 after 5 ms", ""]),
            ("a booking by reference", ["2026-03-02T10:00:00.349+00:00 answer 4 after 0 ms, the same booking as answer 3"],
             ["answer 4, the same booking as answer 3"]),
            ("a broken request",
             ["2026-03-02T10:00:30.349+00:00 request 4 broke after 30000 ms: the terminal session did not answer in time"],
             ["request 4 broke: the terminal session did not answer in time"]),
            ("the folder in a message",
             ["2026-03-02T10:00:00.400+00:00 message \"  PTA Script \" (OK only, warning):",
              "    The ini file /tmp/pta-replay.Ab12Cd/Mirtal.ini does not exist!"],
             ["message \"  PTA Script \" (OK only, warning):", "    The ini file <recording>/Mirtal.ini does not exist!"]),
        ]
        for name, run, kept in cases:
            with self.subTest(case=name):
                made = stable_form("\n".join([start, *run]))
                self.assertEqual(made.split("\n"),
                                 ["start: pta 0.1.0, terminal session <recording>, program folder <recording>", *kept])
                self.assertEqual(stable_form(made), made, "a log in the stable form comes out as it went in")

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
        ends = [i for i, line in enumerate(lines) if line.startswith("end: ")]
        first = first_line_with(lines, "request 1, ")
        same = "answer 3, the same booking as answer 2"
        cases = [
            ("not a log line", lines[:5] + ["\tgarbage"] + lines[5:], r":6: not a line of a run log$"),
            ("a time on one line of a log without times",
             lines[:5] + ["2026-03-02T10:00:00.000+00:00 " + lines[5]] + lines[6:],
             r":6: a line with a time in a log whose first line has none$"),
            ("cut short", ["\n".join(lines)[:-1]], r": the log is cut short"),
            ("unknown version", [lines[0].replace("version 2", "version 7")] + lines[1:],
             r":1: run log version 7 is not known"),
            # A booking read the same as the one before it refers to that one.
            ("a reference to a booking read that is not there",
             [same[:-1] + "1" if line == same else line for line in lines],
             rf":{first_line_with(lines, same)}: answer 3 refers to answer 1, which is not the booking read before it$"),
            ("a reference that points forward", [same[:-1] + "9" if line == same else line for line in lines],
             rf":{first_line_with(lines, same)}: answer 3 refers to answer 9, which is not the booking read before it$"),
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
            ("a line after the end line", lines[:ends[0] + 1] + [lines[ends[0]].replace("end: ", "answered OK # ")]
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

    def test_a_log_with_its_times_as_an_agent_sends_it_replays_on_its_own_day(self):
        """The agent's log has a time on every line and the milliseconds of every answer;
        the replay runs on the day and in the time zone of its first line."""
        timed = []
        for number, line in enumerate(recorded("demo")):
            if line and not line.startswith(" "):
                line = re.sub(r"^(answer \d+|request \d+ broke)", r"\1 after 3 ms", line)
                line = f"2026-03-02T11:00:{number // 1000:02d}.{number % 1000:03d}+01:00 {line}"
            timed.append(line)
        self.assertTrue(any(", the same booking as answer " in line for line in timed))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "run-20260302-110000-000+0100-4242.log")
            with open(path, "w", encoding="utf-8") as log:
                log.write("\n".join(timed))
            result = replay("--unattended", path)
            env = subprocess.run([os.path.join(BIN, "training-terminal"), "--replay", path, "--replay-folder", folder],
                                 capture_output=True, text=True, timeout=60)
            with open(os.path.join(folder, "replay.env"), encoding="utf-8") as clock:
                written = clock.read()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(result.stdout, r"^replayed \d+ requests, no divergence\n$")
        self.assertEqual(env.returncode, 0, env.stderr)
        self.assertIn("PTA_REPLAY_START='2026-03-02 11:00:00'\nPTA_REPLAY_TZ='UTC-01:00'\n", written)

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
            # The same box, but another script error: the number is what the run showed.
            ("rejected-bt", "\nscript error 75 shown\n", "\nscript error 74 shown\n",
             r'the log showed "script error 74 shown", the run showed "script error 75 shown"'),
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

    def test_a_terminal_that_ends_before_it_serves_is_said_with_its_status_and_its_words(self):
        """The replay starts pta only on a served session; a terminal that ended first is
        told with what it wrote, which the replay's folder, removed at its end, no longer
        holds afterwards."""
        with tempfile.TemporaryDirectory() as folder:
            programs_of_the_replay(folder, terminal='echo "a word on the screen"\necho "a word of complaint" >&2\nexit 3')
            result = subprocess.run([REPLAY, "--unattended", os.path.join(LOGS, "demo.log")], capture_output=True,
                                    text=True, timeout=60, env=dict(os.environ, PTA_BIN=folder))
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout,
                         "replay: the training terminal ended with status 3 before it served the session\n"
                         "replay: its screen.txt:\na word on the screen\n"
                         "replay: its terminal-errors.txt:\na word of complaint\n")
        self.assertEqual(result.stderr, "")

    def test_a_replay_whose_program_wine_could_not_start_is_made_once_more(self):
        """Only wine's own failure to start a program has the replay made again, once."""
        for name, failures, status in [("once", 1, 0), ("every time", 9, 1)]:
            with self.subTest(wine_failed=name), tempfile.TemporaryDirectory() as folder:
                starts = os.path.join(folder, "starts")
                programs_of_the_replay(folder, terminal=f"""echo start >>{starts}
[ "$(wc -l <{starts})" -gt {failures} ] && exec {os.path.join(BIN, "training-terminal")} "$@"
printf '%s\\r\\nShellExecuteEx failed: Internal error.\\r\\n' '{WINE_COULD_NOT_START}'
exit 1""")
                with mock.patch.dict(os.environ, PTA_BIN=folder), contextlib.redirect_stderr(io.StringIO()) as said:
                    result = replayed_once_wine_started_it(os.path.join(LOGS, "demo.log"))
                with open(starts, encoding="utf-8") as started:
                    self.assertEqual(len(started.readlines()), 2)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertIn("demo.log: wine could not start a program of the replay; replayed again:\n"
                              "replay: the training terminal ended with status 1", said.getvalue())

    @unittest.skipUnless(os.environ.get("DISPLAY"), "a replay with a display needs one")
    def test_a_replay_with_a_display_whose_pta_wrote_no_log_says_so(self):
        with tempfile.TemporaryDirectory() as folder:
            programs_of_the_replay(folder, pta="exit 4")
            result = subprocess.run([REPLAY, os.path.join(LOGS, "demo.log")], capture_output=True, text=True,
                                    timeout=60, env=dict(os.environ, PTA_BIN=folder))
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], "replay: pta ended with status 4 and wrote no run log")

    def test_a_replay_with_a_display_is_compared_with_its_log_once_it_has_ended(self):
        """What the person saw is compared after the run: scripts/replay_compare.py with
        the logged run and the replay's own log."""
        logged = "\n".join(recorded("tsm-without-fee"))
        message = re.search(r"(?m)^message .*\n(?:    .*\n)+answered OK\n", logged + "\n").group(0)
        named = "script error 110 shown\n"
        self.assertIn(named + message, logged)
        unnamed = logged.replace(named, "")
        # A script error while the PTA dialog waits for the agent is no help box of his.
        demo = "\n".join(recorded("demo"))
        dialog = demo[:re.search(r"(?m)^PTA dialog OK pressed", demo).start()]
        failed = dialog + "script error 3 shown\nmessage \"  PTA Script \" (OK only, critical):\n" \
            "    Error initializing the form!\nanswered OK\nend: in order, after a script error\n"
        cases = [
            ("the same run", logged, logged, 0, r"^$"),
            ("another text", logged, logged.replace(message, message.replace("\n    ", "\n    Not quite: ", 1)), 1,
             r'^diverged after request \d+ of \d+: the log showed "message .*", the run showed "message .*Not quite: '),
            ("the box never shown", logged, logged.replace(named + message, ""), 1,
             r'^diverged after request \d+ of \d+: the log showed "message .*", the run ended without it\n$'),
            ("another script error", logged, logged.replace(named, "script error 111 shown\n"), 1,
             r'^diverged after request \d+ of \d+: the log showed "script error 110 shown", '
             r'the run showed "script error 111 shown"\n$'),
            ("the box as no script error", logged, unnamed, 1,
             r'^diverged after request \d+ of \d+: the log showed "script error 110 shown", the run showed '
             r'"message "  PTA Script " \(OK only, critical\): Error MCOFee .*" with no script error number\n$'),
            # The log of a program that did not name its script errors.
            ("a log without the numbers", unnamed, logged, 0, r"^$"),
            ("a script error under the PTA dialog", failed, failed.replace("form!", "form?"), 1,
             r'^diverged after request \d+ of \d+: the log showed "message .*: Error initializing the form!", '
             r'the run showed "message .*: Error initializing the form\?"\n$'),
        ]
        with tempfile.TemporaryDirectory() as folder:
            original = os.path.join(folder, "logged.log")
            for name, logged_text, replayed, status, said in cases:
                with self.subTest(replay=name):
                    with open(original, "w", encoding="utf-8") as log:
                        log.write(logged_text)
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

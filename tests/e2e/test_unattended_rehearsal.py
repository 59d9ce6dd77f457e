"""Every shipped scenario rehearsed unattended, as scripts/run.sh does without a display:
each road ends as its scenario's expect line says, and the rehearsal says so and exits 0.
The roads whose end hangs on what was sent before it are rehearsed a second time, as a
later run of the day that takes the office from the stamp the first left. The
rehearsals run side by side, each on the virtual display it starts for itself."""

import concurrent.futures
import glob
import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest

from desktop import BIN, SOURCE

PARALLEL = 4
# Lines that count entries or checks from the start of the run, where the day's office
# check (PV), sent on the first run of the day only, could move the road's end.
COUNTED = re.compile(r"^(drop-after|drop-at|reject-entry|central) ", re.MULTILINE)


def rehearse(scenario, folder):
    """The rehearsal of one scenario (a shipped one's name, or a file) in folder, a
    user of its own: its exit status, what it printed and the newest run log's text. A
    second rehearsal in the same folder is a later run of the same day."""
    program = os.path.join(folder, "program")
    runtime = os.path.join(folder, "runtime")
    if not os.path.exists(program):
        os.makedirs(program)
        for kept in ("pta", "training-terminal"):
            shutil.copy(os.path.join(BIN, kept), program)
        shutil.copy(os.path.join(SOURCE, "config", "Mirtal.ini"), program)
        os.mkdir(runtime, 0o700)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
    env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(folder, "data"),
               XDG_CONFIG_HOME=os.path.join(folder, "config"))
    # Without a display, as scripts/run.sh runs it: it starts a virtual one of its own.
    # A user's usual umask: the rehearsal's files must be private whatever it is.
    done = subprocess.run(["python3", os.path.join(SOURCE, "scripts", "rehearse.py"), scenario, "--bin", program,
                           "--out", os.path.join(folder, "out")],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240, umask=0o022)
    logs = sorted(glob.glob(os.path.join(folder, "data", "pta", "runs", "run-*.log")), key=os.path.getmtime)
    with open(logs[-1], encoding="utf-8") if logs else open(os.devnull) as log:
        return done.returncode, done.stdout + done.stderr, log.read()


def readable_by_others(folder):
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, _, names in os.walk(folder) for name in names
                  if os.stat(os.path.join(where, name)).st_mode & (stat.S_IRWXG | stat.S_IRWXO))


def shipped(name):
    with open(os.path.join(SOURCE, "scenarios", name + ".scn"), encoding="ascii") as scenario:
        return scenario.read()


def first_then_later(name, folder):
    """The road rehearsed as the day's first run, then, where its end hangs on what was
    sent before it, again as a later run of that day."""
    runs = [rehearse(name, folder)]
    if COUNTED.search(shipped(name)):
        runs.append(rehearse(name, folder))
    return runs


class UnattendedRehearsal(unittest.TestCase):
    def test_every_shipped_scenario_ends_as_it_says(self):
        names = sorted(f[:-4] for f in os.listdir(os.path.join(SOURCE, "scenarios")) if f.endswith(".scn"))
        with tempfile.TemporaryDirectory() as folder, \
                concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            runs = {name: pool.submit(first_then_later, name, os.path.join(folder, name)) for name in names}
            for name, run in runs.items():
                for (status, printed, log), day in zip(run.result(), ("first run", "later run")):
                    with self.subTest(scenario=name, day=day):
                        self.assertEqual(status, 0, printed[-3000:])
                        self.assertIn(f"rehearse: the road ended as {name}.scn expects: ", printed)
                        self.assertIn("office check: PV sent" if day == "first run" else
                                      "office check: the stamp of today is used", log)
                        if name == "waiting-for-fa":
                            self.assertIn("about 10 s from now", printed, "the person is told how long is left")
                with self.subTest(scenario=name, files="private"):
                    out = os.path.join(folder, name, "out")
                    self.assertIn("screen.txt", os.listdir(out))
                    self.assertEqual(readable_by_others(out), [], "the screen and the booking show card numbers")

    def test_a_road_that_ends_otherwise_is_told_with_the_end_it_came_to_and_the_one_expected(self):
        # No booking: the run ends with script error 36, "Unable to retrieve the PNR...".
        cases = [
            ("expect issued", "with the PTA issued"),
            # An error is its number: 3 is not 36.
            ("expect error 3", "with script error 3"),
            ("expect message Unable to retrieve the PNR.", "with the message: Unable to retrieve the PNR."),
        ]
        for expect, expected in cases:
            with self.subTest(expect=expect), tempfile.TemporaryDirectory() as folder:
                scenario = os.path.join(folder, "no-booking-changed.scn")
                with open(scenario, "w", encoding="ascii") as changed:
                    changed.write(re.sub(r"^expect .*$", expect, shipped("no-booking"), flags=re.MULTILINE))
                status, printed, _ = rehearse(scenario, os.path.join(folder, "user"))
                self.assertEqual(status, 1, printed[-3000:])
                self.assertRegex(printed, r"rehearse: pta ended with status \d+; the road ended with script error 36\n")
                self.assertIn(f"\nrehearse: the road did not end as no-booking-changed.scn expects: it ended with "
                              f"script error 36, and no-booking-changed.scn expects it to end {expected}\n", printed)

    def test_a_box_without_a_title_is_answered_as_any_other(self):
        # No MCO segment: the run ends with a box that has no title of its own.
        booking = ["expect message No MCO's in PNR, script is closing", "office STOXX2100", "locator NOMCO1",
                   "responsible STOXX2100", "name SMITH/JOHN MR", "air SK 403 Y 16MAR ARN CPH HK1",
                   "element AP STO 08-123456", "element TK TL20MAR/STOXX2100", "element FP CASH TST=1",
                   "tst 1", "  pax 1", "  seg 2", "  fare SEK5000", "  total SEK5000"]
        with tempfile.TemporaryDirectory() as folder:
            scenario = os.path.join(folder, "no-mco.scn")
            with open(scenario, "w", encoding="ascii") as written:
                written.write("\n".join(booking) + "\n")
            status, printed, log = rehearse(scenario, os.path.join(folder, "user"))
        self.assertIn('message "" (OK only):', log)
        self.assertEqual(status, 0, printed[-3000:])
        self.assertIn("rehearse: the road ended as no-mco.scn expects: with the message: No MCO's in PNR", printed)


if __name__ == "__main__":
    unittest.main()

"""Every shipped scenario rehearsed unattended, as scripts/run.sh does without a display:
each road ends as its scenario's expect line says, and the rehearsal says so and exits 0.
The rehearsals run side by side, each on the virtual display it starts for itself."""

import concurrent.futures
import os
import shutil
import subprocess
import tempfile
import unittest

from desktop import BIN, SOURCE

PARALLEL = 4


def rehearse(name, folder):
    """The rehearsal of one shipped scenario: its exit status and what it printed."""
    program = os.path.join(folder, "program")
    os.makedirs(program)
    for kept in ("pta", "training-terminal"):
        shutil.copy(os.path.join(BIN, kept), program)
    shutil.copy(os.path.join(SOURCE, "config", "Mirtal.ini"), program)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(folder, "data"),
               XDG_CONFIG_HOME=os.path.join(folder, "config"))
    # Without a display, as scripts/run.sh runs it: it starts a virtual one of its own.
    done = subprocess.run(["python3", os.path.join(SOURCE, "scripts", "rehearse.py"), name, "--bin", program,
                           "--out", os.path.join(folder, "out")],
                          env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=240)
    return done.returncode, done.stdout + done.stderr


class UnattendedRehearsal(unittest.TestCase):
    def test_every_shipped_scenario_ends_as_it_says(self):
        names = sorted(f[:-4] for f in os.listdir(os.path.join(SOURCE, "scenarios")) if f.endswith(".scn"))
        with tempfile.TemporaryDirectory() as folder, \
                concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            runs = {name: pool.submit(rehearse, name, os.path.join(folder, name)) for name in names}
            for name, run in runs.items():
                status, printed = run.result()
                with self.subTest(scenario=name):
                    self.assertEqual(status, 0, printed[-3000:])
                    self.assertIn(f"rehearse: the road ended as {name}.scn expects: ", printed)
                    if name == "waiting-for-fa":
                        self.assertIn("about 10 s from now", printed, "the person is told how long is left")


if __name__ == "__main__":
    unittest.main()

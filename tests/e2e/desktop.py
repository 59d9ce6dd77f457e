"""The end-to-end tests' fixtures: each test's own terminal session, runtime and data
folders, a copy of pta with its Mirtal.ini, the programs started and ended, and
screenshots kept beside the test's output. The windows are driven by the desktop
driver (scripts/ptadesktop), which the test command finds on PYTHONPATH.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import ptadesktop

BIN = os.environ.get("PTA_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))
OUTPUT = os.environ.get("PTA_TEST_OUTPUT", os.path.join(BIN, "..", "test-output"))
SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def wait_for(predicate, timeout=20.0, what="condition"):
    value = ptadesktop.poll(predicate, timeout, interval=0.1)
    if not value:
        raise AssertionError(f"timed out waiting for {what}")
    return value


def stop_all(processes):
    """Ends what a test started and left running."""
    for process in processes:
        if process.poll() is None:
            process.kill()
            process.wait(timeout=10)


def screenshot(name):
    """The screen, kept beside the test's output; the PTA dialog on it may show a card
    number, so it is the user's alone."""
    os.makedirs(OUTPUT, exist_ok=True)
    return ptadesktop.screenshot(os.path.join(OUTPUT, name + ".png"))


class DesktopTest(unittest.TestCase):
    """Gives each test its own terminal session name and runtime directory."""

    def setUp(self):
        self.runtime = tempfile.TemporaryDirectory()
        os.chmod(self.runtime.name, 0o700)
        self.env = dict(os.environ)
        self.env["XDG_RUNTIME_DIR"] = self.runtime.name
        # Run logs stay out of the user's own data directory.
        self.env["XDG_DATA_HOME"] = os.path.join(self.runtime.name, "data")
        self.env["VISMO_SESSION"] = f"e2e-{os.getpid()}-{self.id().rsplit('.', 1)[-1]}"[:64]
        self.env.pop("QT_QPA_PLATFORM", None)
        self.processes = []
        self.transcript = os.path.join(self.runtime.name, "transcript.txt")

    def own_program(self):
        """A copy of pta with the sample Mirtal.ini beside it (pta reads the file beside
        itself) and a per-user store of the test's own; the copy's directory."""
        program = os.path.join(self.runtime.name, "program")
        os.mkdir(program)
        shutil.copy(os.path.join(BIN, "pta"), program)
        shutil.copy(os.path.join(SOURCE, "config", "Mirtal.ini"), program)
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.runtime.name, "config")
        return program

    def transcript_text(self):
        """What the training terminal has written into its transcript so far."""
        try:
            with open(self.transcript) as transcript:
                return transcript.read()
        except FileNotFoundError:
            return ""

    def tearDown(self):
        stop_all(self.processes)
        self.runtime.cleanup()

    def start(self, program, *args, **kwargs):
        process = subprocess.Popen([os.path.join(BIN, program), *args], env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def desktop(self, pta):
        """The windows of a pta the test started, told apart by its run log."""
        return ptadesktop.Desktop(pta.pid, os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs"))

    def wait_exit(self, process, timeout=20):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"{process.args[0]} did not exit")


class TerminalDesktopTest(DesktopTest):
    """Adds a copy of pta with its own Mirtal.ini, and a headless training terminal to run it against."""

    def setUp(self):
        super().setUp()
        self.program = self.own_program()
        self.ini = os.path.join(self.program, "Mirtal.ini")

    def scenario(self, name, drop_line=None):
        """A copy of a shipped scenario, without the given line."""
        with open(os.path.join(SOURCE, "scenarios", name + ".scn")) as shipped:
            lines = [line for line in shipped if line.strip() != drop_line]
        path = os.path.join(self.runtime.name, name + ".scn")
        with open(path, "w") as copy:
            copy.writelines(lines)
        return path

    def start_terminal(self, scenario):
        terminal = self.start("training-terminal", "--headless", "--session", self.env["VISMO_SESSION"],
                              "--scenario", scenario, "--transcript", self.transcript,
                              stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")
        return terminal

    def start_pta(self):
        pta = subprocess.Popen([os.path.join(self.program, "pta")], env=self.env)
        self.processes.append(pta)
        return pta

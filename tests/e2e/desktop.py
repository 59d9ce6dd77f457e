"""Drives the real programs on an X display, the way an agent meets them.

Windows are found and typed into with xdotool, a message box's text is read by
copying it (Ctrl+C on a Qt message box puts its title and text on the clipboard),
and screenshots are kept beside the test's output.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

BIN = os.environ.get("PTA_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))
OUTPUT = os.environ.get("PTA_TEST_OUTPUT", os.path.join(BIN, "..", "test-output"))
SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)
    if check and result.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout.split()


def wait_for(predicate, timeout=20.0, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def visible_windows(pid):
    return xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".", check=False)


def window_size(window):
    """(width, height) of a window's client area, in pixels."""
    fields = dict(line.split("=", 1) for line in
                  xdotool("getwindowgeometry", "--shell", window, check=False) if "=" in line)
    return int(fields.get("WIDTH", 0)), int(fields.get("HEIGHT", 0))


# The working window's client area: 4395 x 555 twips at 96 DPI.
WORKING_WINDOW_SIZE = (293, 37)


# The wait dialog's client area as laid out: 6060 x 3195 twips at 96 DPI. It grows
# where the machine's face needs more room for its texts, never shrinks.
WAIT_DIALOG_LAID_OUT = (404, 213)


def wait_dialogs(pid, scale=1):
    """The visible wait dialogs of a process: captioned "  PTA Script " like the working
    window and the message boxes, and at least as large as its layout."""
    width, height = (side * scale for side in WAIT_DIALOG_LAID_OUT)
    return [w for w in visible_windows(pid) if raw_window_name(w) == "  PTA Script "
            and window_size(w)[0] >= width and window_size(w)[1] >= height]


def window_geometry(window):
    """(x, y, width, height) of a window's client area on the screen, in pixels."""
    fields = dict(line.split("=", 1) for line in
                  xdotool("getwindowgeometry", "--shell", window, check=False) if "=" in line)
    return tuple(int(fields.get(key, 0)) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def message_boxes(pid):
    """The visible windows of a process other than its working window."""
    return [w for w in visible_windows(pid) if window_size(w) != WORKING_WINDOW_SIZE]


def raw_window_name(window):
    result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True)
    return result.stdout.rstrip("\n")


def focus_and_type(window, *keys):
    # Keys go through XTEST to the focused window: Qt ignores events sent to a window
    # directly. Without a window manager, focusing is ours to do.
    xdotool("windowfocus", "--sync", window)
    for key in keys:
        xdotool("key", "--clearmodifiers", key)


def copied_message_box_text(window):
    """The title and text of a Qt message box, as its Ctrl+C copy gives them."""
    # xclip -i stays behind to serve the selection: keep it off our output pipes.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input="", text=True, timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    focus_and_type(window, "ctrl+c")

    def clipboard():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                                text=True, timeout=10)
        return result.stdout if result.returncode == 0 and result.stdout.strip() else None

    return wait_for(clipboard, what="the message box text on the clipboard")


def stop_all(processes):
    """Ends what a test started and left running."""
    for process in processes:
        if process.poll() is None:
            process.kill()
            process.wait(timeout=10)


def screenshot(name):
    os.makedirs(OUTPUT, exist_ok=True)
    path = os.path.join(OUTPUT, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    # The PTA dialog on it may show a card number.
    os.chmod(path, 0o600)
    return path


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

#!/usr/bin/env python3
"""Rehearses a whole PTA where nobody can press a key.

Starts the training terminal without a window on a scenario and pta against it on the
X display there is, and drives pta as an agent who accepts everything: the first row
of every list, OK (Enter) in every message box and in the PTA dialog. The wait for the
FA elements is left to the scenario's central lines; once pta has checked again after
the last of them (after its first check, when there is none), nothing more can arrive
and the wait is cancelled. Lines typed on
standard input go to the terminal, as a person at its screen would type them.

The terminal's screen is shown as it goes; at the end the booking afterwards, and how
the road ended against the scenario's expect line (docs/scenarios.md). Exits 0 when the
road ended as its scenario says, whatever pta's own status, 1 otherwise. The
transcript, the screen, the booking and screenshots stay in the output folder; they
show whole card numbers, so each is the user's alone.
"""

import argparse
import glob
import os
import re
import secrets
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PTA_DIALOG = "  PTA Script - Prepaid Ticket Advice"
MCO_LIST = "  PTA Script - MCO Record list"
TST_LIST = "  PTA Script - TST Record list"
SCRIPT_TITLE = "  PTA Script "
# Client areas in pixels at 96 DPI (15 twips a pixel): the working window and the wait
# carry the title message boxes carry, and only their sizes tell them apart. The
# working window's is fixed; the wait is laid out at its size and grows where the
# machine's face needs more room, never shrinks.
WORKING_WINDOW = (293, 37)
WAIT_DIALOG_LAID_OUT = (404, 213)
WAIT_CHECK_SECONDS = 5
# Without anything happening for this long the road is stuck.
STUCK_SECONDS = 20
# A run log's event: its time stamp (none in the stable form the recordings keep) and
# first line; the lines after it are indented.
LOG_LINE = re.compile(r"^(?:\d{4}-\d\d-\d\dT\S+ )?(\S.*)$")
LOG_INDENT = "    "


def scenario_file(name):
    """A shipped scenario may be named alone: "three-tsms" is scenarios/three-tsms.scn."""
    if not os.path.exists(name) and os.path.exists(os.path.join(ROOT, "scenarios", name + ".scn")):
        return os.path.join(ROOT, "scenarios", name + ".scn")
    return name


def planned(path):
    """The scenario's expected end (kind, message) and the last IR its central side acts at.
    The terminal's loader has checked the lines already."""
    expected, last_retrieval = None, 0
    with open(path, encoding="ascii", errors="replace") as scenario:
        for line in scenario:
            if line[:1].isspace():
                continue
            words = line.split()
            if len(words) >= 2 and words[0].lower() == "expect":
                kind = words[1].lower()
                expected = (kind, " ".join(words[2:]) if kind == "message" else "")
            elif len(words) >= 2 and words[0].lower() == "central" and words[1].isdigit():
                last_retrieval = max(last_retrieval, int(words[1]))
    return expected, last_retrieval


def ending(end):
    """How a road ends, after "ended": "with the PTA issued"."""
    kind, message = end
    return {"issued": "with the PTA issued", "wait": "with the wait cancelled"}.get(kind, "with the message: " + message)


def verdict(name, end, expected, no_end):
    """The rehearsal's last line: the end the road came to against the one its scenario
    expects, each named as what it is."""
    if end is not None and ends_as(end, expected):
        return f"rehearse: the road ended as {name} expects: {ending(expected)}"
    came = f"it ended {ending(end)}" if end is not None else f"it came to no end ({no_end})"
    return f"rehearse: the road did not end as {name} expects: {came}, and {name} expects it to end {ending(expected)}"


def log_events(path):
    """The events of a run log, each its first line (after the time stamp) with the
    lines that follow it, their indent taken off."""
    found = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log.read().split("\n"):
            stamped = LOG_LINE.match(line)
            if stamped:
                found.append([stamped.group(1)])
            elif found and line.startswith(LOG_INDENT):
                found[-1].append(line[len(LOG_INDENT):])
    return found


class RunLog:
    """The events of pta's run log (README, "The run log"): entries sent, message boxes
    shown and answered, and how the run ended."""

    def __init__(self, folder, pid):
        self.folder, self.pid = folder, pid

    def events(self):
        paths = glob.glob(os.path.join(self.folder, f"run-*-{self.pid}.log"))
        if not paths:
            return []
        events = []
        for first, *rest in log_events(paths[0]):
            request = re.match(r"request \d+, (?:entry|long entry|display entry|checked entry): (.*)", first)
            if request:
                events.append(("sent", request.group(1)))
            elif first.startswith("message "):
                events.append(("message", " ".join(" ".join(rest).split())))
            elif first.startswith("answered "):
                events.append(("answered", first))
            elif first.startswith("end: "):
                events.append(("end", first[5:]))
            elif first.startswith("PTA dialog shown with:"):
                events.append(("shown", "PTA dialog"))
        return events


def checked_again_after_the_last_change(retrievals, refused, last_retrieval):
    """Whether pta has retrieved the booking (IR) again after the last IR at which the
    scenario's central side acts (after its first, when none does): nothing more can
    come to the wait then. An IR the terminal refused ("No IR") counts for nothing."""
    return retrievals > max(last_retrieval, 1) + refused


def end_of(events, ok_pressed, wait_cancelled):
    """The end the run came to, in the terms of an expect line; None when it came to
    no end an agent who accepts everything can reach."""
    ends = [e for e in events if e[0] == "end"]
    if not ends:
        return None
    messages = [i for i, e in enumerate(events) if e[0] == "message"]
    sent = [i for i, e in enumerate(events) if e[0] == "sent"]
    if messages and (not sent or sent[-1] < messages[-1]):
        return ("message", events[messages[-1]][1])
    if not ends[-1][1].startswith("in order"):
        return None
    if wait_cancelled:
        return ("wait", "")
    if ok_pressed:
        return ("issued", "")
    return None


def ends_as(end, expected):
    return end is not None and end[0] == expected[0] and end[1].startswith(expected[1])


def xdotool(*args):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)
    return result.stdout.split() if result.returncode == 0 else []


def window_name(window):
    return subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                          timeout=30).stdout.rstrip("\n")


def window_size(window):
    geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window) if "=" in line)
    return int(geometry.get("WIDTH", 0)), int(geometry.get("HEIGHT", 0))


def windows(pid):
    """The visible windows of the process: (id, title, (width, height))."""
    return [(window, window_name(window), window_size(window))
            for window in xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".")]


def is_wait(window):
    _, title, (width, height) = window
    return title == SCRIPT_TITLE and width >= WAIT_DIALOG_LAID_OUT[0] and height >= WAIT_DIALOG_LAID_OUT[1]


def press(window, *keys):
    # Without a window manager the window gets the focus from us.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True, timeout=30)
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], capture_output=True, timeout=30)


def screenshot(out, name):
    subprocess.run(["import", "-window", "root", os.path.join(out, name + ".png")], capture_output=True,
                   timeout=30)


class Agent:
    """Answers whatever pta shows, one window at a time, each once; on_dialog is called
    as the PTA dialog is met, before OK."""

    def __init__(self, pid, last_retrieval, on_dialog):
        self.pid, self.last_retrieval, self.on_dialog = pid, last_retrieval, on_dialog
        self.handled = set()
        self.ok_pressed = False
        self.wait_cancelled = False

    def act(self, events):
        """One look at the screen; True when something was answered."""
        shown = [w for w in windows(self.pid) if w[0] not in self.handled]
        boxes = [w for w in shown if w[1] == SCRIPT_TITLE and w[2] != WORKING_WINDOW and not is_wait(w)]
        # A message box is modal: while the log says one is up, nothing else takes keys.
        if events and events[-1][0] == "message":
            if boxes:
                self.answer(boxes[0][0], "Return")
                return True
            return False
        for window, title, size in shown:
            if is_wait((window, title, size)) and self.wait_has_nothing_left(events):
                self.wait_cancelled = True
                self.answer(window, "Escape")
            elif title == MCO_LIST:
                self.answer(window, "Return")
            elif title == TST_LIST:
                self.answer(window, "space", "Return")
            elif title == PTA_DIALOG and ("shown", "PTA dialog") in events:
                # The dialog is mapped before the warnings of its display step; until the
                # log says it is shown, a key may land under one of their boxes and be lost.
                self.on_dialog()
                self.ok_pressed = True
                self.answer(window, "Return")
            else:
                continue
            return True
        return False

    def wait_has_nothing_left(self, events):
        return checked_again_after_the_last_change(sum(1 for e in events if e == ("sent", "IR")),
                                                   sum(1 for e in events if e == ("message", "No IR")),
                                                   self.last_retrieval)

    def answer(self, window, *keys):
        self.handled.add(window)
        press(window, *keys)


def virtual_display(folder):
    """An X server of the rehearsal's own, for a machine without a display: the server
    picks a free display number itself (-displayfd), so rehearsals started side by side
    never share one, and only holders of its cookie may connect. The server and the
    environment that reaches it."""
    auth = os.path.join(folder, "Xauthority")
    open(auth, "w").close()
    os.chmod(auth, 0o600)
    cookie = secrets.token_hex(16)
    # The server takes every cookie of its file; a client looks for its display's own,
    # which is added once the server has said which it is.
    subprocess.run(["xauth", "-q", "-f", auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie], check=True)
    readable, writable = os.pipe()
    # -noreset: a server resets whenever its last client leaves, and refuses whoever
    # connects meanwhile; the agent's xdotool calls come and go as pta starts.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writable), "-auth", auth, "-nolisten", "tcp", "-noreset",
                               "-screen", "0", "1280x1024x24"], pass_fds=(writable,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writable)
    with os.fdopen(readable) as announced:
        number = announced.readline().strip()
    if not number.isdigit():
        server.kill()
        raise RuntimeError("the virtual X server did not start")
    subprocess.run(["xauth", "-q", "-f", auth, "add", ":" + number, "MIT-MAGIC-COOKIE-1", cookie], check=True)
    return server, {"DISPLAY": ":" + number, "XAUTHORITY": auth}


def forward_typing(terminal):
    """Lines a person types here go to the terminal, as typed at its screen."""
    for line in sys.stdin:
        try:
            terminal.stdin.write(line)
            terminal.stdin.flush()
        except (BrokenPipeError, ValueError):
            return


def private_file(path):
    """The file opened for writing anew, readable by the user alone, also when one was
    there before with wider rights."""
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    os.fchmod(descriptor, 0o600)
    return os.fdopen(descriptor, "w")


def show_screen(terminal, path):
    with private_file(path) as screen:
        for line in terminal.stdout:
            screen.write(line)
            screen.flush()
            sys.stdout.write(line)
            sys.stdout.flush()


def main():
    # Everything the rehearsal and the programs it starts write can hold a card number:
    # the screen, the transcript, the booking, the screenshots.
    os.umask(0o077)
    if os.environ.get("DISPLAY"):
        return rehearse()
    with tempfile.TemporaryDirectory(prefix="rehearsal-display-") as folder:
        server, display = virtual_display(folder)
        try:
            os.environ.update(display)
            return rehearse()
        finally:
            server.terminate()
            server.wait(timeout=30)


def rehearse():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("scenario", nargs="?", default="demo", help="a shipped scenario's name or a file")
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"),
                        help="the folder of pta (with its Mirtal.ini) and training-terminal")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "rehearsal"), help="where the files stay")
    args = parser.parse_args()

    scenario = scenario_file(args.scenario)
    expected, last_retrieval = planned(scenario) if os.path.isfile(scenario) else (None, 0)
    os.makedirs(args.out, exist_ok=True)
    for kept in ("transcript.txt", "booking.txt", "screen.txt", "pta-dialog.png", "stuck.png"):
        if os.path.exists(os.path.join(args.out, kept)):
            os.remove(os.path.join(args.out, kept))
    env = dict(os.environ, VISMO_SESSION=f"rehearsal-{os.getpid()}")
    data = env.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    transcript = os.path.join(args.out, "transcript.txt")

    terminal = subprocess.Popen(
        [os.path.join(args.bin, "training-terminal"), "--headless", "--session", env["VISMO_SESSION"],
         "--scenario", scenario, "--transcript", transcript, "--dump", os.path.join(args.out, "booking.txt")],
        env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    threading.Thread(target=show_screen, args=(terminal, os.path.join(args.out, "screen.txt")), daemon=True).start()
    if sys.stdin.isatty():
        threading.Thread(target=forward_typing, args=(terminal,), daemon=True).start()
    for _ in range(100):
        if terminal.poll() is not None or (os.path.exists(transcript) and
                                           "serving scripts on session" in open(transcript).read()):
            break
        time.sleep(0.1)
    if terminal.poll() is not None:
        print(f"rehearse: the training terminal did not start on {scenario}", file=sys.stderr)
        return 1

    pta = subprocess.Popen([os.path.join(args.bin, "pta")], env=env)
    log = RunLog(os.path.join(data, "pta", "runs"), pta.pid)
    agent = Agent(pta.pid, last_retrieval, lambda: screenshot(args.out, "pta-dialog"))
    seen, last_change = None, time.monotonic()
    while pta.poll() is None:
        events = log.events()
        if agent.act(events) or events != seen:
            seen, last_change = events, time.monotonic()
        elif time.monotonic() - last_change > STUCK_SECONDS + WAIT_CHECK_SECONDS:
            screenshot(args.out, "stuck")
            pta.kill()
            break
        time.sleep(0.2)
    status = pta.wait()
    terminal.stdin.close()
    try:
        terminal.wait(timeout=30)
    except subprocess.TimeoutExpired:
        terminal.kill()

    print("\n== The booking afterwards")
    if os.path.exists(os.path.join(args.out, "booking.txt")):
        with open(os.path.join(args.out, "booking.txt")) as booking:
            print(booking.read())
    end = end_of(log.events(), agent.ok_pressed, agent.wait_cancelled)
    no_end = ("nothing happened for a while; see stuck.png" if os.path.exists(os.path.join(args.out, "stuck.png"))
              else "the run ended without a message")
    told = f"ended {ending(end)}" if end else f"came to no end: {no_end}"
    print(f"rehearse: pta ended with status {status}; the road {told}")
    print(f"rehearse: the transcript, the screen, the booking and screenshots are in {args.out}")
    if expected is None:
        print(f"rehearse: {os.path.basename(scenario)} has no expect line to say how its road ends "
              "(docs/scenarios.md)")
        return 1
    print(verdict(os.path.basename(scenario), end, expected, no_end))
    return 0 if ends_as(end, expected) else 1


if __name__ == "__main__":
    sys.exit(main())

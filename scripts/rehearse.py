#!/usr/bin/env python3
"""Rehearses a whole PTA where nobody can press a key.

Starts the training terminal without a window on a scenario and pta against it on the
X display there is, and drives pta as an agent who accepts everything
(scripts/ptadesktop/agent.py): the first row of every list, OK (Enter) in every message
box and in the PTA dialog, Cancel there where OK stays off. The wait for the FA
elements is left to the scenario's central lines; once pta has checked again after the
last of them (after its first check, when there is none), nothing more can arrive and
the wait is cancelled. Lines typed on standard input go to the terminal, as a person at
its screen would type them.

The terminal's screen is shown as it goes; at the end the booking afterwards, and how
the road ended against the scenario's expect line (docs/scenarios.md). Exits 0 when the
road ended as its scenario says, whatever pta's own status, 1 otherwise. The
transcript, the screen, the booking and screenshots stay in the output folder; they
show whole card numbers, so each is the user's alone.
"""

import argparse
import os
import secrets
import subprocess
import sys
import tempfile
import threading
import time

from ptadesktop import AcceptingAgent, Desktop, Plan, end_of, ending, ends_as, screenshot

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

WAIT_CHECK_SECONDS = 5
# Without anything happening for this long the road is stuck.
STUCK_SECONDS = 20


def scenario_file(name):
    """A shipped scenario may be named alone: "three-tsms" is scenarios/three-tsms.scn."""
    if not os.path.exists(name) and os.path.exists(os.path.join(ROOT, "scenarios", name + ".scn")):
        return os.path.join(ROOT, "scenarios", name + ".scn")
    return name


def verdict(name, end, expected, no_end):
    """The rehearsal's last line: the end the road came to against the one its scenario
    expects, each named as what it is."""
    if end is not None and ends_as(end, expected):
        return f"rehearse: the road ended as {name} expects: {ending(expected)}"
    came = f"it ended {ending(end)}" if end is not None else f"it came to no end ({no_end})"
    return f"rehearse: the road did not end as {name} expects: {came}, and {name} expects it to end {ending(expected)}"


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
    plan = Plan(scenario) if os.path.isfile(scenario) else None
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
    desktop = Desktop(pta.pid, os.path.join(data, "pta", "runs"))
    agent = AcceptingAgent(desktop, plan.last_retrieval if plan else 0,
                           lambda: screenshot(os.path.join(args.out, "pta-dialog.png"), check=False))
    seen, last_change = None, time.monotonic()
    while pta.poll() is None:
        events = desktop.log.events()
        if agent.act() or events != seen:
            seen, last_change = events, time.monotonic()
        elif time.monotonic() - last_change > STUCK_SECONDS + WAIT_CHECK_SECONDS:
            screenshot(os.path.join(args.out, "stuck.png"), check=False)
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
    end = end_of(desktop.log.events())
    if os.path.exists(os.path.join(args.out, "stuck.png")):
        no_end = "nothing happened for a while; see stuck.png"
    elif agent.ok_refused:
        no_end = "OK in the PTA dialog did not take, a required field being empty, and the agent pressed Cancel"
    else:
        no_end = "the run ended without a message"
    told = f"ended {ending(end)}" if end else f"came to no end: {no_end}"
    print(f"rehearse: pta ended with status {status}; the road {told}")
    print(f"rehearse: the transcript, the screen, the booking and screenshots are in {args.out}")
    if plan is None or plan.expected is None:
        print(f"rehearse: {os.path.basename(scenario)} has no expect line to say how its road ends "
              "(docs/scenarios.md)")
        return 1
    print(verdict(os.path.basename(scenario), end, plan.expected, no_end))
    return 0 if ends_as(end, plan.expected) else 1


if __name__ == "__main__":
    sys.exit(main())

"""The X display as the driver reaches it: windows found, named and typed into with
xdotool, a window's type read with xprop, the clipboard with xclip, the screen taken
with ImageMagick's import. Keys go through XTEST to the focused window, as a person's
do: Qt ignores key events sent to a window directly. Without a window manager the
focus is ours to give."""

import os
import subprocess
import time

# What the toolkit calls a tool window: it stays out of the task bar. pta's working
# window is its only one.
TOOL_WINDOW = "_NET_WM_WINDOW_TYPE_UTILITY"


class DisplayError(RuntimeError):
    """An X tool that failed where the caller needed it to work."""


def xdotool(*args, check=True):
    """xdotool's output, split into words; a failure raises DisplayError, or gives no
    words when check is off (a search that finds nothing fails too)."""
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        if check:
            raise DisplayError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return []
    return result.stdout.split()


def poll(predicate, timeout, interval=0.05):
    """The predicate's first true value within timeout seconds (tried at least once),
    or None."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value or None
        time.sleep(interval)


def visible_windows(pid):
    """The ids of the process's visible windows, oldest first: the display numbers a
    client's windows in the order it creates them. Found by their class, which every
    window of a program carries, not by a name: a box without a title has none."""
    found = xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--class", ".", check=False)
    return sorted(found, key=int)


def window_name(window):
    """The window's caption as it is, blanks at its ends kept."""
    result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True, timeout=30)
    return result.stdout.rstrip("\n")


def is_tool_window(window):
    result = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True,
                            timeout=30)
    return TOOL_WINDOW in result.stdout


def window_geometry(window):
    """(x, y, width, height) of a window's client area on the screen, in pixels."""
    fields = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window, check=False)
                  if "=" in line)
    return tuple(int(fields.get(key, 0)) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def press(window, *keys, check=True):
    """The keys typed into the window, after giving it the focus."""
    xdotool("windowfocus", "--sync", window, check=check)
    for key in keys:
        xdotool("key", "--clearmodifiers", key, check=check)


def copied_text(window, timeout=10):
    """What Ctrl+C in the window puts on the clipboard: a Qt message box copies its
    title and text, a field its selection."""
    # xclip -i stays behind to serve the selection: keep it off our output pipes.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input="", text=True, timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    press(window, "ctrl+c")

    def clipboard():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True,
                                timeout=10)
        return result.stdout if result.returncode == 0 and result.stdout.strip() else None

    copied = poll(clipboard, timeout, interval=0.1)
    if copied is None:
        raise DisplayError("nothing came on the clipboard")
    return copied


def screenshot(path, check=True):
    """The whole screen into path (PNG), readable by the user alone: a window on it may
    show a card number. The path, or None where the screen could not be taken and
    check is off."""
    taken = subprocess.run(["import", "-window", "root", path], capture_output=True, text=True, timeout=30)
    if taken.returncode != 0:
        if check:
            raise DisplayError(f"the screen could not be taken: {taken.stderr.strip()}")
        return None
    os.chmod(path, 0o600)
    return path

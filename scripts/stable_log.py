#!/usr/bin/env python3
"""Writes the stable form of a run log, as the recordings of the shipped roads keep it.

A run's log starts every line with the local time, gives each answer the milliseconds
it took, and names in its start line the terminal session and the program folder the
run had. A replay compares none of these, and all of them change from one recording of
a road to the next. The stable form is the same log without the times and the
milliseconds, the start line's session and folder written as "<recording>" (the folder
also where a message names it), so that a road recorded again differs from its kept
recording only where the program did something else (docs/replay.md, "The stable form"). A log in the stable form comes
out as it went in.
"""

import argparse
import re
import sys

from ptadesktop.runlog import LOG_LINE

ELAPSED = re.compile(r"^((?:answer|request) \d+(?: broke)?) after \d+ ms")
START = re.compile(r"^(start: .*, terminal session )(.*)(, program folder )(.*)$")
OWN = "<recording>"


def stable_form(text):
    """The log's text in its stable form."""
    kept, folder = [], None
    for line in text.split("\n"):
        event = LOG_LINE.match(line)
        if event:
            line = ELAPSED.sub(r"\1", event.group(1))
        start = START.match(line) if folder is None else None
        if start:
            folder = start.group(4)
            line = start.group(1) + OWN + start.group(3) + OWN
        elif folder:
            # A message may name a file of the program folder.
            line = line.replace(folder, OWN)
        kept.append(line)
    return "\n".join(kept)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log", help="a run log; its stable form goes to standard output")
    options = parser.parse_args()
    with open(options.log, encoding="utf-8", newline="") as log:
        sys.stdout.buffer.write(stable_form(log.read()).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

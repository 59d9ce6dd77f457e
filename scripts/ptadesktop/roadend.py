"""How a road ended, from its run log, by the one rule the road tests read too
(road-ends.txt beside this file)."""

import os

from .runlog import entry_sent, message_text

RULE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "road-ends.txt")
CONDITIONS = ("end", "logged", "last")
# The ends an expect line names (docs/scenarios.md).
ENDS = ("issued", "message", "error", "wait cancelled")
# The lines a condition never looks at, as the road tests' reader of the log keeps them
# apart: the requests and their answers, the values read, the clock and the version.
NOT_TOLD = ("request ", "answer ", "setting read: ", "stored value read: ", "run clock: ", "run log version ")


class RuleError(ValueError):
    pass


def read_rule(path=RULE_FILE):
    """The ends in the order they are tried: each (name, [(condition, text)])."""
    ends = []
    with open(path, encoding="utf-8") as rule:
        for number, line in enumerate(rule, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            name, *conditions = [part.strip() for part in line.split("|")]
            read = []
            for condition in conditions:
                word, _, text = condition.partition(" ")
                if word not in CONDITIONS or (word != "end" and not text.strip()) or text.count("#") > 1:
                    raise RuleError(f"{path}:{number}: not a condition: {condition!r}")
                read.append((word, text.strip()))
            if name not in ENDS or not read:
                raise RuleError(f"{path}:{number}: an end needs the name an expect line gives it and a condition")
            ends.append((name, read))
    return ends


def begins_as(line, text):
    """Whether a line begins as a condition's text says, a "#" in it standing for a
    number: (holds, that number or None)."""
    head, hash_, tail = text.partition("#")
    if not hash_:
        return line.startswith(text), None
    rest = line[len(head):] if line.startswith(head) else ""
    digits = len(rest) - len(rest.lstrip("0123456789"))
    if not digits or not rest[digits:].startswith(tail):
        return False, None
    return True, int(rest[:digits])


def end_of(events, rule=None):
    """The end a run came to, from its log's events: (name, what), what being the
    message for an end whose rule takes one from the log, the error number for one
    that takes a number, empty otherwise; None when it came to none."""
    events = [event for event in events if event]
    sent = [index for index, event in enumerate(events) if entry_sent(event[0]) is not None]
    told = [index for index, event in enumerate(events) if not event[0].startswith(NOT_TOLD)]
    ends = [events[index][0] for index in told if events[index][0].startswith("end:")]
    for name, conditions in rule if rule is not None else read_rule():
        what = ""
        for word, text in conditions:
            if word == "end":
                holds = bool(ends) and begins_as(ends[-1][len("end:"):].strip(), text)[0]
            elif word == "logged":
                holds = any(begins_as(events[index][0], text)[0] for index in told)
            else:
                found = [index for index in told if begins_as(events[index][0], text)[0]]
                holds = bool(found) and (not sent or sent[-1] < found[-1])
                if holds:
                    number = begins_as(events[found[-1]][0], text)[1]
                    what = message_text(events[found[-1]]) if number is None else number
            if not holds:
                break
        else:
            return name, what
    return None


def ends_as(end, expected):
    """Whether the end is the one expected: the same name, and a message that begins as
    the expected one does, or the same error number."""
    if end is None or end[0] != expected[0]:
        return False
    return end[1] == expected[1] if end[0] == "error" else end[1].startswith(expected[1])


def ending(end):
    """How a road ends, as the words after "ended": "with the PTA issued"."""
    name, what = end
    return {"issued": "with the PTA issued", "wait cancelled": "with the wait cancelled",
            "error": f"with script error {what}"}.get(name, f"with the message: {what}")

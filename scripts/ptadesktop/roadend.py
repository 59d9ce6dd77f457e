"""How a road ended, from its run log, by the one rule the road tests read too
(road-ends.txt beside this file)."""

import os

from .runlog import entry_sent, message_text

RULE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "road-ends.txt")
CONDITIONS = ("end", "logged", "last")
# The ends an expect line names (docs/scenarios.md).
ENDS = ("issued", "message", "wait cancelled")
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
                if word not in CONDITIONS or (word != "end" and not text.strip()):
                    raise RuleError(f"{path}:{number}: not a condition: {condition!r}")
                read.append((word, text.strip()))
            if name not in ENDS or not read:
                raise RuleError(f"{path}:{number}: an end needs the name an expect line gives it and a condition")
            ends.append((name, read))
    return ends


def end_of(events, rule=None):
    """The end a run came to, from its log's events: (name, message), the message
    empty but for an end whose rule takes it from the log; None when it came to none."""
    events = [event for event in events if event]
    sent = [index for index, event in enumerate(events) if entry_sent(event[0]) is not None]
    told = [index for index, event in enumerate(events) if not event[0].startswith(NOT_TOLD)]
    ends = [events[index][0] for index in told if events[index][0].startswith("end:")]
    for name, conditions in rule if rule is not None else read_rule():
        message = ""
        for word, text in conditions:
            if word == "end":
                holds = bool(ends) and ends[-1][len("end:"):].strip().startswith(text)
            elif word == "logged":
                holds = any(events[index][0].startswith(text) for index in told)
            else:
                found = [index for index in told if events[index][0].startswith(text)]
                holds = bool(found) and (not sent or sent[-1] < found[-1])
                if holds:
                    message = message_text(events[found[-1]])
            if not holds:
                break
        else:
            return name, message
    return None


def ends_as(end, expected):
    """Whether the end is the one expected: the same name, and a message that begins as
    the expected one does."""
    return end is not None and end[0] == expected[0] and end[1].startswith(expected[1])


def ending(end):
    """How a road ends, as the words after "ended": "with the PTA issued"."""
    name, message = end
    return {"issued": "with the PTA issued", "wait cancelled": "with the wait cancelled"}.get(
        name, "with the message: " + message)

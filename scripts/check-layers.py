#!/usr/bin/env python3
"""Checks the include lines of src/ and terminal/ against the layers that
docs/architecture.md gives: a folder of src/ includes only its own folder and folders
below it, and the training terminal includes nothing of src/ but the link library.
Prints every include that breaks the layering and exits 1; exits 0 when none does."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
TERMINAL = ROOT / "terminal"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_ranks():
    """Each folder of src/ with its layer's height: the page lists the layers top first,
    one line each; folders on one line share a layer."""
    page = (ROOT / "docs" / "architecture.md").read_text(encoding="utf-8")
    section = page.split("\n## Layers\n", 1)
    block = re.search(r"```\n(.*?)```", section[1], re.S) if len(section) == 2 else None
    if block is None:
        sys.exit("check-layers: docs/architecture.md has no '## Layers' section with a fenced list")
    lines = [[word.rstrip("/")[len("src/"):] for word in line.split() if word.startswith("src/")]
             for line in block.group(1).splitlines()]
    lines = [names for names in lines if names]
    return {name: len(lines) - height for height, names in enumerate(lines) for name in names}


def folder_of(path, ranks):
    """The deepest folder of the layering that holds the path (relative to src/)."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    for depth in range(len(parts), 0, -1):
        candidate = "/".join(parts[:depth])
        if candidate in ranks:
            return candidate
    return None


def includes(source):
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def main():
    ranks = layer_ranks()
    problems = []
    for source in sorted(SRC.rglob("*")):
        if source.suffix not in (".h", ".cpp") or source.parent == SRC:
            continue
        name = source.relative_to(ROOT).as_posix()
        own = folder_of(source.relative_to(SRC).as_posix(), ranks)
        if own is None:
            problems.append(f"{name}: its folder is in no layer of docs/architecture.md")
            continue
        for number, included in includes(source):
            target = folder_of(included, ranks) if (SRC / included).exists() else None
            if target is not None and target != own and ranks[target] >= ranks[own]:
                problems.append(f"{name}:{number}: {own} includes {included}, which is not below it")
    for source in sorted(TERMINAL.rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        for number, included in includes(source):
            if (TERMINAL / included).exists() or not (SRC / included).exists():
                continue
            if folder_of(included, ranks) != "link":
                problems.append(f"{source.relative_to(ROOT).as_posix()}:{number}: the terminal includes "
                                f"{included}; it uses nothing of src/ but src/link")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} includes break the layering", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

"""The README, CONTRIBUTING.md and docs/ name what is there: every file or folder of the
repository they name in backticks exists, every test they name is one the build has,
and every command they give runs as written, as far as that can be seen without running
it: a program of the repository is there to run, each option it passes is one the
program takes, a preset it names is one CMakePresets.json has, and a ctest command
finds the tests it means from the folder it is given in (the repository's)."""

import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BIN = os.environ.get("PTA_BIN", os.path.join(SOURCE, "build", "bin"))
BUILD = os.environ.get("PTA_BUILD", os.path.join(SOURCE, "build"))
PAGES = ["README.md", "CONTRIBUTING.md"] + sorted(os.path.relpath(page, SOURCE)
                                                  for page in glob.glob(os.path.join(SOURCE, "docs", "*.md")))
# The repository's own folders: a path in backticks that starts with one is one of its.
FOLDERS = ("bench", "config", "docs", "fuzz", "packaging", "scenarios", "scripts", "src", "terminal", "tests", ".ci")
REPOSITORY_PATH = re.compile(rf"^(?:{'|'.join(re.escape(folder) for folder in FOLDERS)})(?:/[^\s<>*]*)?$")
# A word in capitals stands for what the reader puts there: scenarios/SCENARIO.scn, LOG.
PLACEHOLDER = re.compile(r"^[A-Z][A-Z_]+$")
TEST_NAME = re.compile(r"^(?:e2e|replay)\.[a-z0-9]+_[a-z0-9_]+$")
# Our programs, by the names the pages call them.
PROGRAMS = {"pta": "pta", "build/bin/pta": "pta", "training-terminal": "training-terminal",
            "build/bin/training-terminal": "training-terminal"}
SHELL_SEPARATORS = {"&&", "||", ";", "|"}


def pages():
    for page in PAGES:
        with open(os.path.join(SOURCE, page), encoding="utf-8") as text:
            yield page, text.read()


def code_spans(text):
    """The backticked spans outside fenced blocks."""
    outside = re.sub(r"(?ms)^ *```.*?^ *```", "", text)
    return re.findall(r"`([^`\n]+)`", outside)


def shell_lines(text):
    """The lines of the sh blocks, a backslash-continued line joined to the next."""
    lines = []
    for block in re.findall(r"(?ms)^ *```sh\n(.*?)^ *```", text):
        lines += [line.strip() for line in block.replace("\\\n", " ").split("\n")
                  if line.strip() and not line.strip().startswith("#")]
    return lines


def commands(words):
    """A shell line's commands, each its list of words."""
    command = []
    for word in words:
        if word in SHELL_SEPARATORS:
            if command:
                yield command
            command = []
        else:
            command.append(word)
    if command:
        yield command


def is_placeholder(word):
    return any(PLACEHOLDER.match(os.path.splitext(part)[0]) for part in word.split("/"))


def options(words):
    return [word.split("=", 1)[0] for word in words if word.startswith("--")]


def helped(program):
    return subprocess.run([os.path.join(BIN, program), "--help"], capture_output=True, text=True, timeout=30,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout


def listed_tests(*arguments, folder):
    """What ctest -N lists with these arguments, run in folder: the test names, or None
    when it fails."""
    done = subprocess.run(["ctest", "-N", *arguments], cwd=folder, capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        return None
    return re.findall(r"^\s*Test\s+#\d+: (\S+)$", done.stdout, re.MULTILINE)


def presets(kind):
    with open(os.path.join(SOURCE, "CMakePresets.json"), encoding="utf-8") as text:
        return {preset["name"]: preset for preset in json.load(text).get(kind, [])}


class DocsHoldTrue(unittest.TestCase):
    def test_every_repository_path_they_name_exists(self):
        for page, text in pages():
            for span in code_spans(text):
                path = span.rstrip("/.,")
                if REPOSITORY_PATH.match(path) and not is_placeholder(path):
                    with self.subTest(page=page, path=path):
                        self.assertTrue(os.path.exists(os.path.join(SOURCE, path)), f"{page} names {path}")

    def test_every_test_they_name_is_one_the_build_has(self):
        tests = set(listed_tests(folder=BUILD) or [])
        self.assertTrue(tests, f"ctest -N lists no test in {BUILD}")
        for page, text in pages():
            for span in code_spans(text):
                if TEST_NAME.match(span):
                    with self.subTest(page=page, test=span):
                        # A build may leave a family out (the sanitizers leave out the
                        # replays): its names are the other builds' to check.
                        if not any(test.startswith(span.split(".")[0] + ".") for test in tests):
                            self.skipTest(f"this build has no {span.split('.')[0]} tests")
                        self.assertTrue(span in tests, f"{page} names the test {span}, which the build has not")

    def test_every_command_they_give_runs_as_written(self):
        given = [(page, line) for page, text in pages() for line in shell_lines(text)]
        # A script is a file of scripts/ itself; what lies in a folder of it (the
        # desktop driver's package) is named as a path.
        given += [(page, span) for page, text in pages() for span in code_spans(text)
                  if re.match(r"^(?:scripts/[^/\s]+(?:\s|$)|ctest\b|cmake --|xvfb-run |"
                              r"(?:build/bin/)?(?:pta|training-terminal) -)", span)]
        self.assertTrue(given)
        helps = {}
        for page, line in given:
            for command in commands(shlex.split(line)):
                with self.subTest(page=page, command=" ".join(command)):
                    self.check(command, helps)

    def check(self, command, helps):
        if command[0] == "sudo":
            return self.check(command[1:], helps)
        if command[0] == "xvfb-run":
            self.assertTrue(shutil.which("xvfb-run"), "xvfb-run is not installed")
            # Its options with a value (-s "-screen ...", -n 99) come before the command.
            start = 1
            while start < len(command) and command[start].startswith("-"):
                start += 2 if command[start] in ("-s", "-n", "-e", "-f") else 1
            return self.check(command[start:], helps) if start < len(command) else None
        program = command[0]
        if program in PROGRAMS:
            name = PROGRAMS[program]
            helps.setdefault(name, helped(name))
            for option in options(command[1:]):
                self.assertIn(option, helps[name], f"{name} takes no {option}")
        elif program.startswith(("scripts/", "python3")):
            script = command[1] if program == "python3" else program
            path = os.path.join(SOURCE, script)
            self.assertTrue(os.path.isfile(path), f"no {script}")
            if program != "python3":
                self.assertTrue(os.access(path, os.X_OK), f"{script} cannot be run as written")
            with open(path, encoding="utf-8") as text:
                source = text.read()
            for option in options(command[1:]):
                self.assertIn(option, source, f"{script} takes no {option}")
        elif program == "cmake":
            kind = "buildPresets" if "--build" in command else "configurePresets"
            if "--preset" in command:
                self.assertIn(command[command.index("--preset") + 1], presets(kind))
        elif program == "ctest":
            self.check_ctest(command[1:])
        # The system's own commands (apt, adduser, chmod) are the reader's system's.

    def check_ctest(self, arguments):
        """ctest finds tests from the repository's folder, where the page gives the
        command; with a preset, once that preset's build is there."""
        arguments = [word for word in arguments if not word.startswith(("-j", "--parallel"))]
        if any(is_placeholder(word) for word in arguments):
            return
        if "--preset" in arguments:
            preset = presets("testPresets").get(arguments[arguments.index("--preset") + 1])
            self.assertIsNotNone(preset, "no such test preset")
            configure = presets("configurePresets")[preset["configurePreset"]]
            folder = configure["binaryDir"].replace("${sourceDir}", SOURCE)
            if not os.path.exists(os.path.join(folder, "CTestTestfile.cmake")):
                self.skipTest(f"the {preset['name']} build is not there to list its tests")
        found = listed_tests(*arguments, folder=SOURCE)
        self.assertTrue(found, f"ctest {' '.join(arguments)} finds no test from the repository's folder")


if __name__ == "__main__":
    unittest.main()

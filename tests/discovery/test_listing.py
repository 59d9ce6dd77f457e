"""A file added to a folder whose files are cases of a test program (the shipped
scenarios are roads) is a test at the next ctest, and a file removed is none, with no
build in between; a change to the scenario folder lists the road and sweep tests again."""

import os
import subprocess
import unittest

CTEST = os.environ["CTEST"]
PROBE_TESTS = os.environ["PROBE_TESTS"]
PROBE_CASES = os.environ["PROBE_CASES"]
# The folders of the test programs whose cases are the shipped scenarios.
SCENARIO_TESTS = os.environ["SCENARIO_TESTS"].split(os.pathsep)
SCENARIOS = os.environ["SCENARIOS"]


def ctest(folder, *args):
    result = subprocess.run([CTEST, "--test-dir", folder, *args], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"ctest {' '.join(args)} in {folder} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def listed(folder):
    return [line.split(": ", 1)[1].strip() for line in ctest(folder, "-N").splitlines()
            if line.lstrip().startswith("Test #")]


class Listing(unittest.TestCase):
    def test_a_case_file_added_is_a_test_and_one_removed_is_none(self):
        name = f"added_{os.getpid()}"
        test = f"Folder/CaseFile.IsStillThere/{name}"
        path = os.path.join(PROBE_CASES, name + ".case")
        self.assertNotIn(test, listed(PROBE_TESTS))
        try:
            with open(path, "w"):
                pass
            self.assertIn(test, listed(PROBE_TESTS), "the new file is a test")
            self.assertIn("100% tests passed, 0 tests failed out of 1",
                          ctest(PROBE_TESTS, "-R", f"^{test}$"), "and it runs")
        finally:
            os.remove(path)
        self.assertNotIn(test, listed(PROBE_TESTS), "the removed file is no test")

    def test_a_change_to_the_scenario_folder_lists_the_road_tests_again(self):
        def lists(folder):
            return [os.path.join(folder, f) for f in os.listdir(folder) if f.endswith("_tests.cmake")]
        for folder in SCENARIO_TESTS:
            listed(folder)
        before = {f: os.stat(f).st_mtime_ns for folder in SCENARIO_TESTS for f in lists(folder)}
        self.assertEqual(len(before), len(SCENARIO_TESTS), "each program has been listed")
        # A new time on the folder is how adding, removing or renaming a scenario shows.
        os.utime(SCENARIOS)
        for folder in SCENARIO_TESTS:
            listed(folder)
        for f, time in before.items():
            self.assertGreater(os.stat(f).st_mtime_ns, time, f)


if __name__ == "__main__":
    unittest.main()

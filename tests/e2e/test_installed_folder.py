"""The program folder as `cmake --install` lays it out, and both programs started from it."""

import configparser
import filecmp
import io
import os
import shlex
import subprocess
import tarfile
import tempfile
import unittest

from desktop import SOURCE, DesktopTest, focus_and_type, raw_window_name, visible_windows, wait_for

BUILD = os.environ.get("PTA_BUILD", os.path.join(SOURCE, "build"))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
CPACK = os.path.join(os.path.dirname(CMAKE), "cpack")
DIALOG_CAPTION = "  PTA Script - Prepaid Ticket Advice"


def install(prefix):
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL, timeout=120)


def desktop_entry(folder, program):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(folder, "applications", program + ".desktop"))
    return entry["Desktop Entry"]


class InstalledFolder(DesktopTest):
    def setUp(self):
        super().setUp()
        # A folder name with a blank, as an office share may have one.
        self.folder = os.path.join(self.runtime.name, "office share", "pta")
        install(self.folder)
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.runtime.name, "config")

    def test_the_folder_holds_both_programs_the_sample_ini_the_scenarios_and_the_docs(self):
        for program in ("pta", "training-terminal"):
            self.assertTrue(os.access(os.path.join(self.folder, program), os.X_OK), program)
        self.assertTrue(filecmp.cmp(os.path.join(self.folder, "Mirtal.ini"),
                                    os.path.join(SOURCE, "config", "Mirtal.ini"), shallow=False))
        for scenario in os.listdir(os.path.join(SOURCE, "scenarios")):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "scenarios", scenario)), scenario)
        for page in os.listdir(os.path.join(SOURCE, "docs")):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "docs", page)), page)
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "README.md")))

        for program in ("pta", "training-terminal"):
            entry = desktop_entry(self.folder, program)
            self.assertEqual(entry["Type"], "Application")
            self.assertEqual(shlex.split(entry["Exec"])[0], os.path.join(self.folder, program))
            self.assertTrue(os.path.isfile(entry["Icon"]), entry["Icon"])
            self.assertTrue(entry["Icon"].endswith(".svg"))

    def test_installing_again_keeps_the_office_ini(self):
        ini = os.path.join(self.folder, "Mirtal.ini")
        with open(ini, "a") as edited:
            edited.write("\n[STOXX2100]\nCityCode=STO\n")
        with open(ini) as before:
            kept = before.read()
        install(self.folder)
        with open(ini) as after:
            self.assertEqual(after.read(), kept)

    def test_both_programs_start_from_their_desktop_entries_and_pta_reads_the_ini_beside_itself(self):
        # Started from elsewhere: pta must find its INI by its own place, not the
        # working directory.
        elsewhere = tempfile.mkdtemp(dir=self.runtime.name)
        terminal_command = shlex.split(desktop_entry(self.folder, "training-terminal")["Exec"])
        terminal = subprocess.Popen(terminal_command + ["--headless", "--session", self.env["VISMO_SESSION"],
                                                        "--transcript", self.transcript],
                                    env=self.env, cwd=elsewhere, stdin=subprocess.PIPE,
                                    stdout=subprocess.DEVNULL)
        self.processes.append(terminal)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")

        pta = subprocess.Popen(shlex.split(desktop_entry(self.folder, "pta")["Exec"]), env=self.env,
                               cwd=elsewhere)
        self.processes.append(pta)
        dialog = wait_for(lambda: [w for w in visible_windows(pta.pid)
                                   if raw_window_name(w) == DIALOG_CAPTION],
                          timeout=60, what="the PTA dialog")[0]
        self.assertIn("script attached: pta", self.transcript_text())
        focus_and_type(dialog, "Escape")
        self.assertEqual(self.wait_exit(pta), 0)

        # The run kept its log in the user's data directory.
        runs = os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs")
        logs = os.listdir(runs)
        self.assertEqual(len(logs), 1, logs)
        with open(os.path.join(runs, logs[0])) as log:
            text = log.read()
        self.assertIn("start: pta ", text)
        self.assertIn(f"program folder {self.folder}", text)
        self.assertIn(", long entry: PV\n", text)
        self.assertTrue(text.endswith("end: in order, the agent pressed Cancel in the PTA dialog\n"), text)

        terminal.stdin.close()
        self.assertEqual(self.wait_exit(terminal), 0)


class Packages(unittest.TestCase):
    def test_cpack_makes_the_folder_as_a_tarball_and_a_deb_that_keeps_the_office_ini(self):
        with tempfile.TemporaryDirectory() as packages:
            subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", packages],
                           check=True, stdout=subprocess.DEVNULL, timeout=300)
            tarball, = [f for f in os.listdir(packages) if f.endswith(".tar.gz")]
            deb, = [f for f in os.listdir(packages) if f.endswith(".deb")]

            with tarfile.open(os.path.join(packages, tarball)) as folder:
                names = folder.getnames()
                for member in ("opt/pta/pta", "opt/pta/training-terminal", "opt/pta/Mirtal.ini",
                               "opt/pta/scenarios/demo.scn", "opt/pta/applications/pta.desktop"):
                    self.assertIn(member, names)
                self.assertFalse([n for n in names if not n.startswith("opt")], "nothing outside the folder")

            deb = os.path.join(packages, deb)
            control = subprocess.run(["dpkg-deb", "--info", deb, "conffiles"], check=True,
                                     capture_output=True, text=True).stdout
            self.assertEqual(control.split(), ["/opt/pta/Mirtal.ini"])
            entry = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
            with tarfile.open(fileobj=io.BytesIO(entry)) as files:
                desktop = files.extractfile("./opt/pta/applications/training-terminal.desktop").read().decode()
            self.assertIn('Exec="/opt/pta/training-terminal"', desktop)
            self.assertIn("Icon=/opt/pta/icons/training-terminal.svg", desktop)


if __name__ == "__main__":
    unittest.main()

"""The program folder as `cmake --install` lays it out, both programs started from it, and
the packages made of it."""

import configparser
import filecmp
import io
import os
import shlex
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from desktop import SOURCE, DesktopTest, wait_for
from ptadesktop import PTA_DIALOG, captioned, press

BUILD = os.environ.get("PTA_BUILD", os.path.join(SOURCE, "build"))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
CPACK = os.path.join(os.path.dirname(CMAKE), "cpack")


def install(prefix=None, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    subprocess.run([CMAKE, "--install", BUILD] + (["--prefix", prefix] if prefix else []), check=True,
                   stdout=subprocess.DEVNULL, timeout=120, env=env)


def desktop_entry(prefix, program):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(prefix, "share", "applications", program + ".desktop"))
    return entry["Desktop Entry"]


class InstalledFolder(DesktopTest):
    def setUp(self):
        super().setUp()
        # A prefix with a blank, as an office share may have one.
        self.prefix = os.path.join(self.runtime.name, "office share")
        self.folder = os.path.join(self.prefix, "lib", "pta")
        self.ini = os.path.join(self.prefix, "etc", "pta", "Mirtal.ini")
        install(self.prefix)
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.runtime.name, "config")

    def test_the_prefix_holds_the_program_folder_the_office_ini_the_menu_entries_and_the_docs(self):
        for program in ("pta", "training-terminal"):
            self.assertTrue(os.access(os.path.join(self.folder, program), os.X_OK), program)
        # pta reads the Mirtal.ini beside itself: a link to the office's, kept with the
        # prefix's configuration.
        self.assertEqual(os.readlink(os.path.join(self.folder, "Mirtal.ini")), self.ini)
        self.assertTrue(filecmp.cmp(self.ini, os.path.join(SOURCE, "config", "Mirtal.ini"), shallow=False))
        for scenario in os.listdir(os.path.join(SOURCE, "scenarios")):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "scenarios", scenario)), scenario)
        doc = os.path.join(self.prefix, "share", "doc", "pta")
        for page in os.listdir(os.path.join(SOURCE, "docs")):
            self.assertTrue(os.path.isfile(os.path.join(doc, "docs", page)), page)
        for name in ("README.md", "copyright", "changelog.gz"):
            self.assertTrue(os.path.isfile(os.path.join(doc, name)), name)

        for program in ("pta", "training-terminal"):
            entry = desktop_entry(self.prefix, program)
            self.assertEqual(entry["Type"], "Application")
            self.assertEqual(shlex.split(entry["Exec"])[0], os.path.join(self.folder, program))
            self.assertEqual(entry["Icon"], program)
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share", "icons", "hicolor", "scalable",
                                                        "apps", program + ".svg")))
            if shutil.which("desktop-file-validate"):
                path = os.path.join(self.prefix, "share", "applications", program + ".desktop")
                check = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
                self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""), program)

    def test_installing_without_a_prefix_puts_nothing_straight_into_it(self):
        staged = os.path.join(self.runtime.name, "staged")
        install(destdir=staged)
        default = os.path.join(staged, "usr", "local")
        self.assertEqual(sorted(os.listdir(default)), ["etc", "lib", "share"])
        self.assertTrue(os.access(os.path.join(default, "lib", "pta", "pta"), os.X_OK))
        self.assertEqual(os.readlink(os.path.join(default, "lib", "pta", "Mirtal.ini")),
                         "/usr/local/etc/pta/Mirtal.ini")

    def test_installing_again_keeps_the_office_ini(self):
        with open(self.ini, "a") as edited:
            edited.write("\n[STOXX2100]\nCityCode=STO\n")
        with open(self.ini) as before:
            kept = before.read()
        install(self.prefix)
        with open(self.ini) as after:
            self.assertEqual(after.read(), kept)

    def test_both_programs_start_from_their_desktop_entries_and_pta_reads_the_ini_beside_itself(self):
        # Started from elsewhere: pta must find its INI by its own place, not the
        # working directory.
        elsewhere = tempfile.mkdtemp(dir=self.runtime.name)
        terminal_command = shlex.split(desktop_entry(self.prefix, "training-terminal")["Exec"])
        terminal = subprocess.Popen(terminal_command + ["--headless", "--session", self.env["VISMO_SESSION"],
                                                        "--transcript", self.transcript],
                                    env=self.env, cwd=elsewhere, stdin=subprocess.PIPE,
                                    stdout=subprocess.DEVNULL)
        self.processes.append(terminal)
        wait_for(lambda: "serving scripts on session" in self.transcript_text(), what="the terminal")

        pta = subprocess.Popen(shlex.split(desktop_entry(self.prefix, "pta")["Exec"]), env=self.env,
                               cwd=elsewhere)
        self.processes.append(pta)
        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        self.assertIn("script attached: pta", self.transcript_text())
        press(dialog, "Escape")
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
    def test_cpack_makes_a_tarball_that_keeps_the_office_ini_and_a_deb_that_keeps_it_as_a_conffile(self):
        with tempfile.TemporaryDirectory() as packages:
            subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", packages],
                           check=True, stdout=subprocess.DEVNULL, timeout=300)
            tarball, = [f for f in os.listdir(packages) if f.endswith(".tar.gz")]
            deb, = [f for f in os.listdir(packages) if f.endswith(".deb")]

            # Unpacked over an office's installation, as the README says, the tarball
            # leaves the office's INI as it was: it holds only the sample, by another name.
            office = os.path.join(packages, "office")
            os.makedirs(os.path.join(office, "etc", "pta"))
            with open(os.path.join(office, "etc", "pta", "Mirtal.ini"), "w") as edited:
                edited.write("[STOXX2100]\nPrintPNR=No\n")
            subprocess.run(["tar", "-xzf", os.path.join(packages, tarball), "-C", office], check=True)
            with open(os.path.join(office, "etc", "pta", "Mirtal.ini")) as kept:
                self.assertEqual(kept.read(), "[STOXX2100]\nPrintPNR=No\n")
            self.assertTrue(filecmp.cmp(os.path.join(office, "etc", "pta", "Mirtal.ini.sample"),
                                        os.path.join(SOURCE, "config", "Mirtal.ini"), shallow=False))
            self.assertEqual(os.readlink(os.path.join(office, "usr", "lib", "pta", "Mirtal.ini")),
                             "/etc/pta/Mirtal.ini")
            self.assertTrue(os.access(os.path.join(office, "usr", "lib", "pta", "pta"), os.X_OK))

            deb = os.path.join(packages, deb)
            control = subprocess.run(["dpkg-deb", "--info", deb, "conffiles"], check=True,
                                     capture_output=True, text=True).stdout
            self.assertEqual(control.split(), ["/etc/pta/Mirtal.ini"])
            entry = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
            with tarfile.open(fileobj=io.BytesIO(entry)) as files:
                desktop = files.extractfile("./usr/share/applications/training-terminal.desktop").read().decode()
                program = files.extractfile("./usr/lib/pta/pta").read()
            self.assertIn('Exec="/usr/lib/pta/training-terminal"', desktop)
            self.assertIn("Icon=training-terminal\n", desktop)
            # Stripped: the debug information is in the -dbgsym package beside it.
            with tempfile.NamedTemporaryFile() as copy:
                copy.write(program)
                copy.flush()
                sections = subprocess.run(["readelf", "-S", "-W", copy.name], check=True,
                                          capture_output=True, text=True).stdout
            self.assertNotIn(".debug_info", sections)
            self.assertNotIn(".symtab", sections)
            self.assertTrue([f for f in os.listdir(packages) if f.startswith("pta-dbgsym_")])
            depends = subprocess.run(["dpkg-deb", "--field", deb, "Depends"], check=True,
                                     capture_output=True, text=True).stdout
            for library in ("libc6", "libstdc++6", "libqt6core6", "libqt6widgets6", "libqt6network6"):
                self.assertIn(library + " (>=", depends)


if __name__ == "__main__":
    unittest.main()

"""The .deb as dpkg installs it on an office's machine, in a scratch root: installed,
both programs started from their desktop entries by an agent of the office and by a user
outside it, installed again, removed and purged.

The scratch root has its own /etc and dpkg database; its /usr is the machine's own seen
through an overlay, so the package's files and the maintainer scripts' tools run as on a
real machine while every write stays in the scratch root. The mounts live in a mount
namespace of this test's own. Needs root, dpkg and overlay mounts; skipped without them.
"""

import ctypes
import glob
import os
import shlex
import shutil
import stat
import subprocess
import tempfile
import unittest

from desktop import stop_all, wait_for
from ptadesktop import PTA_DIALOG, Desktop, captioned, press

BUILD = os.environ.get("PTA_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
CPACK = os.path.join(os.path.dirname(CMAKE), "cpack")
GROUP = "pta-agents"
OFFICE = "STOXX2100"  # the training terminal's office
# Users of the scratch root only, with ids no machine user of these tests has.
AGENT = ("pta-e2e-agent", 64101)
OUTSIDER = ("pta-e2e-outsider", 64102)
CLONE_NEWNS = 0x00020000


def mount(*args):
    subprocess.run(["mount", *args], check=True, timeout=30)


def enter_own_mount_namespace():
    if os.geteuid() != 0 or not shutil.which("dpkg") or not os.path.exists(CPACK):
        raise unittest.SkipTest("needs root, dpkg and cpack")
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNS) != 0:
        raise unittest.SkipTest(f"cannot make a mount namespace: {os.strerror(ctypes.get_errno())}")
    # Nothing mounted here reaches the machine's own mounts.
    mount("--make-rprivate", "/")


def build_deb(directory):
    subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB",
                    "-B", directory], check=True, stdout=subprocess.DEVNULL, timeout=300)
    deb, = glob.glob(os.path.join(directory, "pta_*.deb"))
    return deb


def read(path):
    with open(path) as file:
        return file.read()


def write(path, text, mode=0o644):
    with open(path, "w") as file:
        file.write(text)
    os.chmod(path, mode)


class ScratchRoot:
    def __init__(self, base):
        self.base = base
        self.path = os.path.join(base, "root")
        for folder in ("etc", "var/lib/dpkg/info", "var/lib/dpkg/updates", "var/log", "tmp",
                       "proc", "dev", "run/user", "usr", "home", "root"):
            os.makedirs(os.path.join(self.path, folder))
        os.chmod(os.path.join(self.path, "tmp"), 0o1777)
        for link in ("bin", "sbin", "lib", "lib64"):
            os.symlink("usr/" + link, os.path.join(self.path, link))
        write(self.file("var/lib/dpkg/status"), "")
        users = [("root", 0, "/root")] + [(name, uid, "/home/" + name) for name, uid in (AGENT, OUTSIDER)]
        write(self.file("etc/passwd"), "".join(f"{n}:x:{u}:{u}::{h}:/bin/sh\n" for n, u, h in users))
        write(self.file("etc/group"), "".join(f"{n}:x:{u}:\n" for n, u, _ in users))
        write(self.file("etc/shadow"), "".join(f"{n}:*:20000:0:99999:7:::\n" for n, _, _ in users), 0o640)
        write(self.file("etc/gshadow"), "".join(f"{n}:*::\n" for n, _, _ in users), 0o640)
        for name, uid in (AGENT, OUTSIDER):
            home = self.file("home", name)
            os.mkdir(home)
            os.chown(home, uid, uid)
            runtime = self.file("run/user", str(uid))
            os.mkdir(runtime, 0o700)
            os.chown(runtime, uid, uid)
        for shared in ("ld.so.cache", "fonts"):
            source = os.path.join("/etc", shared)
            if os.path.isdir(source):
                shutil.copytree(source, self.file("etc", shared), symlinks=True)
            elif os.path.exists(source):
                shutil.copy(source, self.file("etc", shared))
        os.makedirs(self.file("tmp/.X11-unix"))
        for folder in ("usr-upper", "usr-work"):
            os.mkdir(os.path.join(base, folder))
        mount("-t", "overlay", "overlay", "-o",
              f"lowerdir=/usr,upperdir={base}/usr-upper,workdir={base}/usr-work", self.file("usr"))
        mount("-t", "proc", "proc", self.file("proc"))
        mount("--rbind", "/dev", self.file("dev"))
        mount("--bind", "/tmp/.X11-unix", self.file("tmp/.X11-unix"))
        self.xauthority = None
        if os.environ.get("XAUTHORITY"):
            self.xauthority = "/tmp/xauthority"
            shutil.copy(os.environ["XAUTHORITY"], self.file(self.xauthority))
            os.chmod(self.file(self.xauthority), 0o644)

    def file(self, *parts):
        return os.path.join(self.path, *(part.lstrip("/") for part in parts))

    def unmount(self):
        subprocess.run(["umount", "--recursive", "--lazy", self.file("dev")], check=False)
        for mounted in ("tmp/.X11-unix", "proc", "usr"):
            subprocess.run(["umount", "--lazy", self.file(mounted)], check=False)

    def dpkg(self, *args, refused=False):
        # dpkg runs inside the scratch root, so that it finds the office's group where its
        # maintainer scripts made it. The scratch root's database knows none of the
        # libraries the machine's /usr holds.
        done = subprocess.run(["/usr/sbin/chroot", self.path, "dpkg", "--force-depends", *args],
                              capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
        if (done.returncode != 0) != refused:
            outcome = "succeeded" if refused else "failed"
            raise AssertionError(f"dpkg {' '.join(args)} {outcome}:\n{done.stdout}{done.stderr}")
        return done

    def install(self, deb, refused=False):
        inside = "/tmp/" + os.path.basename(deb)
        shutil.copy(deb, self.file(inside))
        return self.dpkg("--install", inside, refused=refused)

    def group_id(self, name):
        with open(self.file("etc/group")) as groups:
            for line in groups:
                fields = line.split(":")
                if fields[0] == name:
                    return int(fields[2])
        raise AssertionError(f"no group {name} in the scratch root")

    def tree(self):
        """Every path of the scratch root outside /usr and the mounted folders."""
        found = set()
        for top, folders, files in os.walk(self.path):
            relative = os.path.relpath(top, self.path)
            if relative.split(os.sep)[0] in ("usr", "proc", "dev", "tmp"):
                folders[:] = []
                continue
            for name in folders + files:
                found.add(os.path.normpath(os.path.join(relative, name)))
        return found


class DebInScratchRoot(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        enter_own_mount_namespace()
        cls.packages = tempfile.TemporaryDirectory()
        cls.deb = build_deb(cls.packages.name)
        listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", cls.deb], check=True,
                                 capture_output=True).stdout
        cls.files = subprocess.run(["tar", "-t"], input=listing, check=True,
                                   capture_output=True).stdout.decode().split()

    @classmethod
    def tearDownClass(cls):
        cls.packages.cleanup()

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.root = ScratchRoot(self.work.name)
        self.processes = []

    def tearDown(self):
        stop_all(self.processes)
        self.root.unmount()
        self.work.cleanup()

    def desktop_exec(self, program):
        entry = read(self.root.file("usr/share/applications", program + ".desktop"))
        line, = [l for l in entry.splitlines() if l.startswith("Exec=")]
        return shlex.split(line[len("Exec="):])

    def start_as(self, user, groups, command):
        """The command in the scratch root as the user, with the umask that hides an
        agent's files from everyone else. Both programs meet on the user's own session,
        in the user's runtime directory."""
        name, uid = user
        env = {"PATH": "/usr/bin:/bin", "HOME": "/home/" + name, "LANG": "C.UTF-8",
               "XDG_RUNTIME_DIR": f"/run/user/{uid}", "DISPLAY": os.environ.get("DISPLAY", "")}
        if self.root.xauthority:
            env["XAUTHORITY"] = self.root.xauthority
        ids = ["--reuid", str(uid), "--regid", str(uid)]
        ids += ["--groups", ",".join(map(str, groups))] if groups else ["--clear-groups"]
        process = subprocess.Popen(["/usr/sbin/chroot", self.root.path, "setpriv", *ids, "--",
                                    "/bin/sh", "-c", 'umask 077; exec "$@"', "sh", *command],
                                   env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def run_the_demo_unticking_print_pnr(self, user, groups):
        """The terminal and pta from their desktop entries; in the dialog the agent unticks
        "Print PNR" (the last in the tab order, one back from the first field) and
        presses Enter. The terminal's transcript and the run log of pta."""
        transcript = f"/home/{user[0]}/transcript.txt"
        terminal = self.start_as(user, groups, self.desktop_exec("training-terminal")
                                 + ["--headless", "--transcript", transcript])
        wait_for(lambda: os.path.exists(self.root.file(transcript))
                 and "serving scripts on session" in read(self.root.file(transcript)),
                 what="the terminal")
        pta = self.start_as(user, groups, self.desktop_exec("pta"))
        dialog = wait_for(lambda: captioned(pta.pid, PTA_DIALOG), timeout=60, what="the PTA dialog")[0]
        press(dialog, "shift+Tab", "space", "Return")
        return terminal, pta, transcript

    def run_log(self, user):
        logs = glob.glob(self.root.file(f"home/{user[0]}/.local/share/pta/runs/*.log"))
        self.assertEqual(len(logs), 1, logs)
        return read(logs[0])

    def test_an_agent_of_the_office_saves_the_ini_and_one_outside_the_group_is_told_it_cannot_be_written(self):
        self.root.install(self.deb)
        ini = self.root.file("etc/pta/Mirtal.ini")
        agents = self.root.group_id(GROUP)

        # An agent of the office: the PTA is issued without the print, and the office's
        # section now says so. The file that replaced the INI stays the office's.
        terminal, pta, transcript = self.run_the_demo_unticking_print_pnr(AGENT, [agents])
        self.assertEqual(pta.wait(timeout=60), 0)
        terminal.stdin.close()
        terminal.wait(timeout=20)
        text = read(self.root.file(transcript))
        self.assertIn("TQTP", text)
        self.assertNotIn("PRT/RT", text)
        office_section = read(ini).split(f"[{OFFICE}]\n", 1)[1]
        self.assertIn("\nPrintPNR=No\n", "\n" + office_section)
        status = os.stat(ini)
        self.assertEqual((status.st_uid, status.st_gid, stat.S_IMODE(status.st_mode)), (AGENT[1], agents, 0o664))
        self.assertEqual(os.listdir(self.root.file("etc/pta")), ["Mirtal.ini"])
        self.assertTrue(self.run_log(AGENT).endswith("end: in order, the PTA was issued\n"))

        # Outside the group the save fails with the settings message, naming the file,
        # and nothing is issued.
        with open(ini, "rb") as before:
            kept = before.read()
        terminal, pta, transcript = self.run_the_demo_unticking_print_pnr(OUTSIDER, [])
        wait_for(lambda: "Error when updating the settings!" in self.run_log(OUTSIDER), timeout=30,
                 what="the settings message")
        box = Desktop(pta.pid, self.root.file(f"home/{OUTSIDER[0]}/.local/share/pta/runs")).window("message")
        self.assertIsNotNone(box, "the settings message's box")
        press(box, "Return")
        pta.wait(timeout=30)
        terminal.stdin.close()
        terminal.wait(timeout=20)
        log = self.run_log(OUTSIDER)
        self.assertIn("    Error when updating the settings!\n", log)
        self.assertIn("    details: /etc/pta/Mirtal.ini: cannot be written by this user\n", log)
        self.assertNotIn("TTU/T1", read(self.root.file(transcript)))
        with open(ini, "rb") as after:
            self.assertEqual(after.read(), kept)

    def test_what_stands_where_the_office_ini_belongs_is_refused_unless_it_is_a_regular_file(self):
        # As the tarball route leaves the folder, or a purge that kept it because a member
        # of the group had left a file in it: the group may write the folder, so a member
        # may put anything where the INI belongs, such as a link to a colleague's own file.
        folder = self.root.file("etc/pta")
        os.makedirs(folder)
        os.chown(folder, 0, AGENT[1])
        os.chmod(folder, 0o2775)
        private = self.root.file("home", OUTSIDER[0], "private")
        write(private, "the colleague's own\n", 0o600)
        os.chown(private, OUTSIDER[1], OUTSIDER[1])
        ini = self.root.file("etc/pta/Mirtal.ini")

        cases = [
            ("a symbolic link", lambda: os.symlink("/home/" + OUTSIDER[0] + "/private", ini)),
            ("a directory", lambda: os.mkdir(ini)),
            ("a fifo", lambda: os.mkfifo(ini)),
        ]
        for number, (kind, arrange) in enumerate(cases):
            with self.subTest(kind):
                if os.path.isdir(ini) and not os.path.islink(ini):
                    os.rmdir(ini)
                elif os.path.lexists(ini):
                    os.remove(ini)
                arrange()
                if number == 0:
                    done = self.root.install(self.deb, refused=True)
                else:
                    done = self.root.dpkg("--configure", "pta", refused=True)
                self.assertIn(f"pta: /etc/pta/Mirtal.ini is {kind}, not a regular file;", done.stderr)
                status = os.stat(private)
                self.assertEqual((status.st_uid, status.st_gid, stat.S_IMODE(status.st_mode)),
                                 (OUTSIDER[1], OUTSIDER[1], 0o600))
                self.assertEqual(read(private), "the colleague's own\n")
                self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode) & 0o022, 0,
                                 "the folder stays closed to the group")

        # Mended with the office's own file, the configuration ends as an install does.
        os.remove(ini)
        write(ini, "[Settings]\nCityCode=STO\n")
        self.root.dpkg("--configure", "pta")
        agents = self.root.group_id(GROUP)
        for path, mode in ((ini, 0o664), (folder, 0o2775)):
            status = os.stat(path)
            self.assertEqual((status.st_uid, status.st_gid, stat.S_IMODE(status.st_mode)), (0, agents, mode), path)
        self.assertEqual(read(ini), "[Settings]\nCityCode=STO\n")
        self.assertEqual(os.stat(private).st_uid, OUTSIDER[1])

        # dpkg's purge removes the file a conffile's link leads to: a link put in the INI's
        # place goes aside on removal, and the purge removes the link alone.
        os.remove(ini)
        os.symlink("/home/" + OUTSIDER[0] + "/private", ini)
        done = self.root.dpkg("--purge", "pta")
        self.assertTrue(os.path.exists(private), "the purge removed the file the link led to")
        self.assertEqual(read(private), "the colleague's own\n")
        self.assertIn("pta: /etc/pta/Mirtal.ini was a symbolic link, not the office's file;", done.stderr)
        self.assertFalse(os.path.lexists(folder))

    def test_the_office_ini_is_kept_on_reinstall_and_purge_leaves_only_the_group(self):
        before = self.root.tree()
        self.root.install(self.deb)

        folder = self.root.file("etc/pta")
        self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o2775)
        self.assertEqual(os.stat(folder).st_gid, self.root.group_id(GROUP))
        self.assertEqual(os.readlink(self.root.file("usr/lib/pta/Mirtal.ini")), "/etc/pta/Mirtal.ini")
        for entry in ("pta", "training-terminal"):
            self.assertFalse(os.path.islink(self.root.file("usr/share/applications", entry + ".desktop")))
            self.assertTrue(os.path.isfile(self.root.file("usr/share/icons/hicolor/scalable/apps", entry + ".svg")))

        ini = self.root.file("etc/pta/Mirtal.ini")
        with open(ini, "a") as edited:
            edited.write("\n[STOXX2100]\nCityCode=STO\n")
        kept = read(ini)
        # What a save leaves when a run dies in it.
        write(self.root.file("etc/pta/Mirtal.ini.lock"), "4242\n")
        self.root.install(self.deb)
        self.assertEqual(read(ini), kept)
        self.assertEqual(stat.S_IMODE(os.stat(ini).st_mode), 0o664)
        # Closed while the INI was checked, the folder is the group's again.
        self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o2775)
        self.assertEqual(os.stat(folder).st_gid, self.root.group_id(GROUP))

        self.root.dpkg("--remove", "pta")
        # Removed: the programs go, the office's configuration stays.
        for name in self.files:
            path = self.root.file(name)
            if not name.startswith("./etc") and not os.path.isdir(path):
                self.assertFalse(os.path.lexists(path), name)
        self.assertEqual(read(ini), kept)

        self.root.dpkg("--purge", "pta")
        self.assertFalse(os.path.lexists(folder))
        self.assertNotIn("/etc/pta", read(self.root.file("var/lib/dpkg/statoverride")))
        left = self.root.tree() - before
        # Kept as Debian's packages keep them: the system group (and the backups the
        # group tools write), and dpkg's own records and log.
        expected = {"etc/group-", "etc/gshadow-", "etc/.pwd.lock", "run/adduser"}
        self.assertEqual({p for p in left if not p.startswith(("var/lib/dpkg", "var/log"))} - expected, set())
        self.assertIn(GROUP + ":", read(self.root.file("etc/group")))
        self.assertFalse(glob.glob(self.root.file("var/lib/dpkg/info/pta.*")))


if __name__ == "__main__":
    unittest.main()

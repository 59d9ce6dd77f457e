"""scripts/run.sh with a display picks the session its training terminal serves."""

import os
import signal
import subprocess
import unittest

from desktop import BIN, SOURCE, TerminalDesktopTest, wait_for


class RunScriptSession(TerminalDesktopTest):
    def serve_as_run_script(self):
        """Runs the run script's session step; what it said, the session it chose and
        where the new terminal's transcript is."""
        out = os.path.join(self.runtime.name, "run")
        said = os.path.join(self.runtime.name, "said.txt")
        script = ('source "$1/scripts/serve-session.sh"; serve_training_session "$2" "$3" "$4"; '
                  'echo "session=$VISMO_SESSION terminal=$terminal"')
        # Files, not pipes: the terminal it leaves running holds them open.
        with open(said, "w") as output:
            result = subprocess.run(["bash", "-c", script, "serve", SOURCE, BIN,
                                     os.path.join(SOURCE, "scenarios", "demo.scn"), out],
                                    env=self.env, stdout=output, stderr=subprocess.STDOUT, timeout=60)
        with open(said) as output:
            text = output.read()
        self.assertEqual(result.returncode, 0, text)
        fields = dict(field.split("=", 1) for field in text.splitlines()[-1].split())
        self.addCleanup(self.end, int(fields["terminal"]))
        return text, fields["session"], os.path.join(out, "transcript.txt")

    @staticmethod
    def running(pid):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
        except FileNotFoundError:
            return False

    def end(self, pid):
        """Ends the terminal the script left running (not our child), as a person would."""
        if self.running(pid):
            os.kill(pid, signal.SIGTERM)
            wait_for(lambda: not self.running(pid), what="the terminal to end")

    def read(self, path):
        with open(path) as file:
            return file.read()

    def test_a_free_session_is_served_as_it_is_named(self):
        said, session, _ = self.serve_as_run_script()
        self.assertEqual(session, self.env["VISMO_SESSION"])
        self.assertNotIn("already serves", said)

    def test_a_served_session_is_said_at_once_and_the_rehearsal_gets_one_of_its_own(self):
        served = self.env["VISMO_SESSION"]
        self.start_terminal(os.path.join(SOURCE, "scenarios", "demo.scn"))

        said, session, transcript = self.serve_as_run_script()
        self.assertIn(f"run: a training terminal already serves the session {served}; "
                      f"this rehearsal uses a session of its own, {session}", said)
        self.assertNotEqual(session, served)
        self.assertIn(f"serving scripts on session {session}", self.read(transcript))

        self.env["VISMO_SESSION"] = session
        self.start_pta()
        wait_for(lambda: "script attached: pta" in self.read(transcript), what="pta on the new session")
        self.assertNotIn("script attached", self.transcript_text(), "the old terminal's booking was left alone")


if __name__ == "__main__":
    unittest.main()

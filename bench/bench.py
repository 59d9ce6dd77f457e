"""Measures pta side by side with its baselines, interleaved, and prints the table.

Run by scripts/bench.sh, which builds the programs, installs the program folder into a
temporary directory and gives an X display. Every figure is the median of --runs runs.
"""

import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from desktop import focus_and_type, visible_windows, window_size, WORKING_WINDOW_SIZE  # noqa: E402

DIALOG_CAPTION = "  PTA Script - Prepaid Ticket Advice"
BARE_CAPTION = "Bare dialog"
DELAY_MS = 300
SCALES = (1, 2, 4, 8, 32)


class Bench:
    def __init__(self, folder, tools, runs):
        self.folder = folder
        self.tools = tools
        self.runs = runs
        self.work = tempfile.mkdtemp(prefix="pta-bench-")
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        self.env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(self.work, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        VISMO_SESSION=f"bench-{os.getpid()}")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.pristine_ini = os.path.join(self.work, "Mirtal.ini")
        shutil.copy(os.path.join(folder, "Mirtal.ini"), self.pristine_ini)

    # The terminal, headless, serving one scenario for as long as the block runs.
    def terminal(self, scenario, transcript=None):
        args = [os.path.join(self.folder, "training-terminal"), "--headless", "--session",
                self.env["VISMO_SESSION"], "--scenario", scenario]
        transcript = transcript or os.path.join(self.work, "transcript.txt")
        args += ["--transcript", transcript]
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if os.path.exists(transcript) and "serving scripts on session" in open(transcript).read():
                return process, transcript
            time.sleep(0.05)
        process.kill()
        raise RuntimeError("the training terminal did not start on " + scenario)

    @staticmethod
    def stop(terminal):
        terminal.stdin.close()
        terminal.wait(timeout=20)

    def restore_ini(self):
        shutil.copy(self.pristine_ini, os.path.join(self.folder, "Mirtal.ini"))

    # Start to the window with the caption shown, and the peak memory until then.
    def watch(self, caption, command):
        result = subprocess.run([self.tools["window-watch"], caption, *command], env=self.env,
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            raise RuntimeError(result.stderr.strip())
        fields = dict(part.split("=") for part in result.stdout.split())
        return float(fields["startup_ms"]), int(fields["peak_kb"])

    def start_against_bare(self, scenario):
        pta, bare = [], []
        terminal, _ = self.terminal(scenario)
        try:
            for run in range(self.runs):
                # Interleaved, and each first every other time.
                order = [("pta", pta), ("bare", bare)] if run % 2 == 0 else [("bare", bare), ("pta", pta)]
                for which, samples in order:
                    if which == "pta":
                        self.restore_ini()
                        samples.append(self.watch(DIALOG_CAPTION, [os.path.join(self.folder, "pta")]))
                    else:
                        samples.append(self.watch(BARE_CAPTION, [self.tools["bare-dialog"]]))
        finally:
            self.stop(terminal)
        return pta, bare

    def start_to_dialog(self, scenario):
        samples = []
        terminal, _ = self.terminal(scenario)
        try:
            for _ in range(self.runs):
                self.restore_ini()
                samples.append(self.watch(DIALOG_CAPTION, [os.path.join(self.folder, "pta")]))
        finally:
            self.stop(terminal)
        return samples


def median(values):
    return statistics.median(values)


def machine():
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")),
               platform.processor())
    memory_kb = next(int(line.split()[1]) for line in open("/proc/meminfo") if line.startswith("MemTotal"))
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"], capture_output=True,
                        text=True).stdout or "unknown"
    load = open("/proc/loadavg").read().split()[:3]
    return [f"CPU: {cpu}, {os.cpu_count()} logical cores",
            f"Memory: {memory_kb // 1024} MiB",
            f"System: {platform.system()} {platform.release()}, {platform.freedesktop_os_release().get('PRETTY_NAME', '')}",
            f"Qt: {qt} (distribution packages), build type RelWithDebInfo",
            f"Display: Xvfb 1280x1024x24, no window manager" if "XVFB" in os.environ.get("PTA_BENCH_DISPLAY", "")
            else f"Display: {os.environ.get('DISPLAY', '')}",
            f"Load average at the start (1, 5, 15 min): {' '.join(load)}"]


def scaled_scenario(work, times):
    """The demo's shape repeated: per copy two names, their two flights, one MCO segment
    with its FA element and its TSM, one TST; one AP and TK, and the FP, FM, FV elements
    and a PWCT remark for all TSTs."""
    names, flights, mcos = [], [], []
    for copy in range(times):
        suffix = "".join(chr(ord("A") + int(digit)) for digit in f"{copy:02d}")
        names += [f"SMITH{suffix}/JOHN MR", f"SMITH{suffix}/ANNA MRS"]
        flights += [f"SK {403 + 2 * copy} Y 16MAR ARN CPH HK2", f"SK {404 + 2 * copy} Y 23MAR CPH ARN HK2"]
        mcos.append("SK ARN 16MAR FM=4 FP=CASH")
    segment_base = len(names)
    mco_base = segment_base + len(flights)
    tsts = ",".join(str(copy + 1) for copy in range(times))
    lines = ["office STOXX2100", "locator ABC123", "responsible STOXX2100"]
    lines += [f"name {name}" for name in names]
    lines += [f"air {flight}" for flight in flights]
    lines += [f"mco {mco}" for mco in mcos]
    lines += ["element AP STO 08-123456", "element TK TL20MAR/STOXX2100"]
    lines += [f"fa {copy + 1} 117-{1234567890 + copy:010d}" for copy in range(times)]
    lines += [f"element FP CASH TST={tsts}", f"element FM 4 TST={tsts}", f"element FV SK TST={tsts}",
              f"element RM PWCT SK AT ARN SEG={segment_base + 1}-{segment_base + 2}"]
    for copy in range(times):
        first_name, first_segment = 2 * copy + 1, segment_base + 2 * copy + 1
        lines += [f"tst {copy + 1}", f"  pax {first_name}-{first_name + 1}",
                  f"  seg {first_segment}-{first_segment + 1}", "  basis YOW YOW", "  nva 16MAR",
                  "  fare SEK5000", "  tax SEK200YQ", "  tax SEK100SE", "  total SEK5300",
                  "  fc ARN SK CPH 2500SK ARN 2500SEK5000END", "  si SOTI"]
    for copy in range(times):
        lines += [f"tsm {copy + 1}", f"  pax {2 * copy + 1}", "  r PT", f"  seg {mco_base + copy + 1}",
                  "  fop CASH", "  amount SEK5300.00", "  fee 150"]
    path = os.path.join(work, f"demo-x{times}.scn")
    with open(path, "w") as scenario:
        scenario.write("\n".join(lines) + "\n")
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="the installed program folder")
    parser.add_argument("--tools", required=True, help="the folder with bare-dialog and window-watch")
    parser.add_argument("--source", required=True)
    parser.add_argument("--runs", type=int, default=15)
    options = parser.parse_args()
    tools = {name: os.path.join(options.tools, name) for name in ("bare-dialog", "window-watch")}
    bench = Bench(options.folder, tools, options.runs)
    demo = os.path.join(options.folder, "scenarios", "demo.scn")

    out = ["## Machine", ""] + [f"- {line}" for line in machine()] + [""]
    out += [f"Every figure is the median of {options.runs} runs.", ""]

    pta, bare = bench.start_against_bare(demo)
    start_ratio = median([s for s, _ in pta]) / median([s for s, _ in bare])
    memory_ratio = median([m for _, m in pta]) / median([m for _, m in bare])
    out += ["## Start and memory against a bare Qt program", "",
            "| | pta (demo booking) | bare dialog | ratio | goal |", "|---|---|---|---|---|",
            f"| start to dialog shown | {median([s for s, _ in pta]):.1f} ms | {median([s for s, _ in bare]):.1f} ms "
            f"| {start_ratio:.2f} | at most 1.15 {'(met)' if start_ratio <= 1.15 else '(missed)'} |",
            f"| peak memory up to the dialog | {median([m for _, m in pta]) / 1024:.1f} MiB "
            f"| {median([m for _, m in bare]) / 1024:.1f} MiB | {memory_ratio:.2f} "
            f"| at most 1.2 {'(met)' if memory_ratio <= 1.2 else '(missed)'} |", ""]

    out += ["## Bookings larger than the demo", "",
            "| booking | start to dialog | per copy | peak memory | growth over the demo |",
            "|---|---|---|---|---|"]
    base = None
    for times in SCALES:
        samples = bench.start_to_dialog(scaled_scenario(bench.work, times))
        start, memory = median([s for s, _ in samples]), median([m for _, m in samples])
        base = base or (start, memory)
        out.append(f"| demo x{times} | {start:.1f} ms | {start / times:.1f} ms | {memory / 1024:.1f} MiB "
                   f"| time x{start / base[0]:.2f}, memory x{memory / base[1]:.2f} |")
    out.append("")
    print("\n".join(out))


if __name__ == "__main__":
    main()

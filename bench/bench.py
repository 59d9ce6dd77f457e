"""Measures pta side by side with its baselines, interleaved, and prints the tables.

Run by scripts/bench.sh, which builds the programs, installs the program folder into a
temporary directory and gives an X display, and then writes the printed tables into
docs/performance.md (write_page.py): each "## " title names the page's markers its
section goes between. Every figure is the median of --runs runs.
"""

import argparse
import atexit
import collections
import os
import platform
import json
import shutil
import socket
import statistics
import subprocess
import tempfile
import time

from ptadesktop import PTA_DIALOG, AcceptingAgent, Desktop, Plan, end_of, ends_as

BARE_CAPTION = "Bare dialog"
DELAY_MS = 300
# About how long pta's own work between two booking reads takes.
PACE_US = 100
SCALES = (1, 2, 4, 8, 32)


class Bench:
    def __init__(self, folder, tools, runs):
        self.folder = folder
        self.tools = tools
        self.runs = runs
        self.work = tempfile.mkdtemp(prefix="pta-bench-")
        # The session's runtime directory (the run lock, the terminal's socket) on a tmpfs,
        # as a desktop session's /run/user/<uid> is: on a disk's file system the run lock's
        # flush would cost every start a wait for the disk that no office desktop has.
        shared_memory = "/dev/shm" if os.path.isdir("/dev/shm") else None
        runtime = tempfile.mkdtemp(prefix="pta-bench-runtime-", dir=shared_memory)
        atexit.register(shutil.rmtree, runtime, ignore_errors=True)
        self.env = dict(os.environ)
        self.env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(self.work, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        VISMO_SESSION=f"bench-{os.getpid()}")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.pristine_ini = os.path.join(self.work, "Mirtal.ini")
        shutil.copy(os.path.join(folder, "Mirtal.ini"), self.pristine_ini)

    # The terminal, headless, serving one scenario for as long as the block runs.
    def terminal(self, scenario, env=None):
        env = env or self.env
        transcript = os.path.join(self.work, "transcript.txt")
        if os.path.exists(transcript):
            os.remove(transcript)
        args = [os.path.join(self.folder, "training-terminal"), "--headless", "--session",
                env["VISMO_SESSION"], "--scenario", scenario, "--transcript", transcript]
        process = subprocess.Popen(args, env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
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
    def watch(self, caption, command, env=None):
        result = subprocess.run([self.tools["window-watch"], caption, *command], env=env or self.env,
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            raise RuntimeError(result.stderr.strip())
        return dict(part.split("=") for part in result.stdout.split())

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
                        watched = self.watch(PTA_DIALOG, [os.path.join(self.folder, "pta")])
                    else:
                        watched = self.watch(BARE_CAPTION, [self.tools["bare-dialog"]])
                    samples.append((float(watched["startup_ms"]), int(watched["peak_kb"])))
        finally:
            self.stop(terminal)
        return pta, bare

    # Starts with pta's start-up trace on, apart from the runs above so that writing the
    # trace does not weigh on the ratio; gives the phases of the run with the median time.
    def traced_starts(self, scenario):
        runs = []
        terminal, _ = self.terminal(scenario)
        trace = os.path.join(self.work, "startup-trace.txt")
        try:
            for _ in range(self.runs):
                self.restore_ini()
                watched = self.watch(PTA_DIALOG, [os.path.join(self.folder, "pta")],
                                     env=dict(self.env, PTA_STARTUP_TRACE=trace))
                with open(trace) as text:
                    runs.append((watched, text.read().splitlines()))
        finally:
            self.stop(terminal)
        runs.sort(key=lambda run: float(run[0]["startup_ms"]))
        return phases(*runs[len(runs) // 2])

    # The terminal's answer to a booking read, as a client of the bench's own asks it (the
    # link's messages, docs/link-protocol.md): once back to back, once leaving between the
    # answer and the next read as long as pta's own work between its reads takes. A core
    # that idles between two requests wakes later for the next.
    def round_trips(self, scenario, pace_us, reads=300):
        terminal, _ = self.terminal(scenario)
        answers = {}
        try:
            path = os.path.join(self.env["XDG_RUNTIME_DIR"], self.env["VISMO_SESSION"])
            with socket.socket(socket.AF_UNIX) as link:
                link.connect(path)
                pending = b""

                def ask(message):
                    nonlocal pending
                    link.sendall(json.dumps(message).encode() + b"\n")
                    while b"\n" not in pending:
                        pending += link.recv(65536)
                    line, pending = pending.split(b"\n", 1)
                    return json.loads(line)

                ask({"op": "attach", "client": "bench", "version": 1, "pid": os.getpid()})
                for label, gap_us in (("back to back", 0), ("at pta's pace", pace_us)):
                    times = []
                    for _ in range(reads):
                        started = time.perf_counter()
                        ask({"op": "pnr"})
                        times.append((time.perf_counter() - started) * 1000)
                        until = time.perf_counter() + gap_us / 1e6
                        while time.perf_counter() < until:
                            pass
                    answers[label] = median(times)
        finally:
            self.stop(terminal)
        return answers

    # One whole PTA as the unattended rehearsal's agent runs it (scripts/rehearse.py, the
    # road tests' agent on the real programs): the first row of every list, OK in every
    # box and in the PTA dialog, the wait cancelled once it has checked again after the
    # scenario's last planned change. Gives the wall time from start to end, the entries
    # sent, the time and peak memory at the PTA dialog, and whether the road ended as its
    # scenario's expect line says (None for a scenario without one).
    def whole_pta(self, scenario, timeout=120):
        self.restore_ini()
        plan = Plan(scenario)
        terminal, transcript = self.terminal(scenario)
        at_dialog = []
        try:
            started = time.monotonic()
            pta = subprocess.Popen([os.path.join(self.folder, "pta")], env=self.env)
            desktop = Desktop(pta.pid, os.path.join(self.env["XDG_DATA_HOME"], "pta", "runs"))
            agent = AcceptingAgent(desktop, plan.last_retrieval, lambda: at_dialog.append(
                ((time.monotonic() - started) * 1000, peak_kilobytes(pta.pid))))
            while pta.poll() is None:
                if time.monotonic() - started > timeout:
                    pta.kill()
                    raise RuntimeError(f"pta did not end within {timeout} s on {scenario}")
                agent.act()
                time.sleep(0.01)
            wall_ms = (time.monotonic() - started) * 1000
        finally:
            self.stop(terminal)
        with open(transcript) as text:
            entries = [line.split(": ", 1)[1] for line in text.read().splitlines() if " >> script " in line]
        dialog_ms, dialog_kb = at_dialog[0] if at_dialog else (None, None)
        end = end_of(desktop.log.events())
        return Run(wall_ms, entries, dialog_ms, dialog_kb, ends_as(end, plan.expected) if plan.expected else None)


Run = collections.namedtuple("Run", "wall_ms entries dialog_ms dialog_kb as_expected")

PHASE_NAMES = {
    "main": "process start to main (loading and relocating the libraries)",
    "application": "the application object (X connection, platform plugin, fonts)",
    "event loop": "the event loop running, the run starting",
    "working window shown": "the working window built, shown and painted",
    "attached": "the socket attached",
    "office checked": "the INI file found, the day's office check",
    "dialog built": "the PTA dialog built",
    "settings read": "the settings read into it",
    "dialog shown": "the dialog filled and shown",
    "start-up done": "the working window closed",
}


def phases(watched, trace):
    """Rows of (what, ms after the process start, ms since the row before, peak KiB) from
    one traced start; the reads of the booking copy between two entries make one row."""
    started_us = int(watched["started_us"])
    rows, reads, previous_ms = [], 0, 0.0
    for line in trace:
        if line.startswith("library "):
            continue
        microseconds, peak_kb, what = line.split(" ", 2)
        at_ms = (int(microseconds) - started_us) / 1000
        if what == "exchange pnr" and reads:
            reads += 1
            label, _, took, _ = rows[-1]
            rows[-1] = (f"booking copy read x{reads}", at_ms, took + at_ms - previous_ms, int(peak_kb))
        else:
            reads = 1 if what == "exchange pnr" else 0
            if what == "exchange pnr":
                label = "booking copy read"
            elif what.startswith("exchange entry "):
                label = "entry " + what.split(" ", 2)[2] + " answered"
            else:
                label = PHASE_NAMES.get(what, what)
            rows.append((label, at_ms, at_ms - previous_ms, int(peak_kb)))
        previous_ms = at_ms
    maps = [("working window mapped on the display (X server)", float(watched["first_map_ms"])),
            ("PTA dialog mapped on the display (X server)", float(watched["startup_ms"]))]
    return rows, maps, int(watched["peak_kb"]), len([line for line in trace if line.startswith("library ")])


def peak_kilobytes(pid):
    """The most resident memory the process held so far (VmHWM)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return None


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


def with_delay(work, scenario, delay_ms):
    path = os.path.join(work, f"delay-{delay_ms}-" + os.path.basename(scenario))
    with open(scenario) as plain, open(path, "w") as delayed:
        delayed.write(plain.read() + f"\ndelay {delay_ms}\n")
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="the installed program folder")
    parser.add_argument("--tools", required=True, help="the folder with bare-dialog and window-watch")
    parser.add_argument("--runs", type=int, default=15)
    options = parser.parse_args()
    tools = {name: os.path.join(options.tools, name) for name in ("bare-dialog", "window-watch")}
    bench = Bench(options.folder, tools, options.runs)
    scenarios = os.path.join(options.folder, "scenarios")
    demo = os.path.join(scenarios, "demo.scn")
    runtime_fs = subprocess.run(["stat", "-f", "-c", "%T", bench.env["XDG_RUNTIME_DIR"]], capture_output=True,
                                text=True).stdout.strip()
    out = ["## Machine", ""] + [f"- {line}" for line in machine()]
    out += [f"- Session runtime directory (run lock, terminal socket): {runtime_fs}", ""]
    out += [f"Every time and memory figure is the median of {options.runs} runs.", ""]

    # Warm-up: the day's office check, and the caches of the file system.
    bench.whole_pta(demo)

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

    rows, maps, peak_kb, libraries = bench.traced_starts(demo)
    out += ["## Where the start goes", "",
            f"The traced start with the median time of {options.runs} (the trace is written by pta itself "
            "with the steady clock and its peak memory at each stamp; these runs are apart from the ones "
            "above). Times from the start of the process.", "",
            "| phase | at | took | peak memory |", "|---|---|---|---|"]
    out += [f"| {label} | {at:.1f} ms | {took:.1f} ms | {kb / 1024:.1f} MiB |" for label, at, took, kb in rows]
    out += [f"| {label} | {at:.1f} ms | | |" for label, at in maps]
    out += ["", f"Peak memory at the dialog's mapping: {peak_kb / 1024:.1f} MiB; shared objects loaded: {libraries}.",
            ""]

    exchanges = sum(1 for label, *_ in rows if label.startswith(("booking copy read", "entry ")))
    exchanges += sum(int(label.rsplit("x", 1)[1]) - 1 for label, *_ in rows if label.startswith("booking copy read x"))
    work_between = [took for label, _, took, _ in rows if label.startswith(("booking copy read", "entry "))]
    answers = bench.round_trips(demo, PACE_US)
    bare_ms = median([s for s, _ in bare])
    floor_ms = bare_ms + (exchanges + 1) * answers["at pta's pace"]
    out += ["## The host's answers alone", "",
            "The training terminal's answer to a booking read, as a client of the bench's own asks it "
            f"({PACE_US} µs between an answer and the next read, about what pta's own work between its reads "
            "takes). The client is Python; its own part is some 20 to 30 µs of each figure.", "",
            "| booking read | answered in |", "|---|---|"]
    out += [f"| {label} | {ms:.3f} ms |" for label, ms in answers.items()]
    out += ["", f"Before its dialog pta attaches and makes {exchanges} exchanges ({sum(work_between):.1f} ms "
            "with the work between them in the traced start above). The bare dialog with those answers "
            f"at pta's pace and nothing else added: {floor_ms:.1f} ms, {floor_ms / bare_ms:.2f} times the "
            "bare dialog. That leaves out the working window beyond what the bare dialog's first window costs "
            "too, and the event loop's first turn, which the bare dialog takes only after its window is "
            "mapped.", ""]

    out += ["## Host entries per PTA", "",
            "Counted from the terminal's transcript; every entry beyond the required ones is a fault.", "",
            "| road | entries sent | required | beyond | as required | ends as its scenario says |",
            "|---|---|---|---|---|---|"]
    # Each road against the entries its scenario's sends line lists (docs/scenarios.md).
    # The office display PV is sent by the first run of a day only; the warm-up run
    # above sent it, so no road here counts it.
    roads = [(name, Plan(os.path.join(scenarios, name)).sends) for name in sorted(os.listdir(scenarios))]
    for name, required in roads:
        run = bench.whole_pta(os.path.join(scenarios, name))
        sent, ended = run.entries, "yes" if run.as_expected else "no"
        if required is None:
            out.append(f"| {name} | {len(sent)} | not listed | | | {ended} |")
            continue
        in_order = len(sent) == len(required) and all(e.startswith(r) for e, r in zip(sent, required))
        beyond = max(0, len(sent) - len(required))
        out.append(f"| {name} | {len(sent)} | {len(required)} | {beyond} "
                   f"| {'yes' if in_order else 'no: ' + ' ; '.join(sent)} | {ended} |")
    out.append("")
    out += ["## Entries each road requires", "", "| road | entries | in order (beginnings) |", "|---|---|---|"]
    for name, required in roads:
        listed = "(no sends line)" if required is None else " ; ".join(required) or "(ends before any entry)"
        out.append(f"| {name} | {len(required or [])} | {listed} |")
    out.append("")

    delayed = with_delay(bench.work, demo, DELAY_MS)
    plain_runs, delayed_runs = [], []
    for run in range(options.runs):
        for scenario, samples in ([(demo, plain_runs), (delayed, delayed_runs)] if run % 2 == 0
                                  else [(delayed, delayed_runs), (demo, plain_runs)]):
            samples.append(bench.whole_pta(scenario))
    entries = len(delayed_runs[0].entries)
    plain_ms, delayed_ms = median([r.wall_ms for r in plain_runs]), median([r.wall_ms for r in delayed_runs])
    allowed = 1.05 * entries * DELAY_MS + plain_ms
    out += [f"## A whole PTA with {DELAY_MS} ms on every answer", "",
            "| demo road | wall time |", "|---|---|",
            f"| without delay | {plain_ms:.0f} ms |",
            f"| with {DELAY_MS} ms per answer, {entries} entries | {delayed_ms:.0f} ms |",
            f"| goal: 1.05 x {entries} x {DELAY_MS} ms + {plain_ms:.0f} ms | at most {allowed:.0f} ms "
            f"{'(met)' if delayed_ms <= allowed else '(missed)'} |",
            f"| time beyond the host's own | {delayed_ms - plain_ms - entries * DELAY_MS:.0f} ms |", ""]

    out += ["## Bookings larger than the demo", "",
            "Names, flights, MCO segments with their FA elements and TSMs, and TSTs, each times the factor; "
            "the agent takes the first MCO segment and the first TST.", "",
            "| booking | whole PTA | per copy | up to the dialog | peak memory up to the dialog | growth over x1 |",
            "|---|---|---|---|---|---|"]
    base = None
    for times in SCALES:
        scenario = scaled_scenario(bench.work, times)
        runs = [bench.whole_pta(scenario) for _ in range(options.runs)]
        wall = median([r.wall_ms for r in runs])
        dialog = median([r.dialog_ms for r in runs if r.dialog_ms is not None])
        memory = median([r.dialog_kb for r in runs if r.dialog_kb is not None])
        base = base or (wall, dialog, memory)
        out.append(f"| demo x{times} | {wall:.0f} ms | {wall / times:.0f} ms | {dialog:.0f} ms | {memory / 1024:.1f} MiB "
                   f"| time x{wall / base[0]:.2f}, memory x{memory / base[2]:.2f} |")
    out.append("")
    print("\n".join(out))


if __name__ == "__main__":
    main()

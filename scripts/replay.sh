#!/usr/bin/env bash
# Replays a run of pta from its run log alone (docs/replay.md):
#
#   scripts/replay.sh LOG                 with a display: the terminal's window and pta;
#                                         you play the agent, as the log tells
#   scripts/replay.sh --unattended LOG    the agent answered as the log says it did
#                                         (the default without a display)
#   scripts/replay.sh --record SCENARIO LOG [TRANSCRIPT]
#                                         makes LOG: a run on a shipped scenario whose
#                                         agent accepts every proposal, on a fixed clock,
#                                         in the stable form (scripts/record-roads.sh),
#                                         and keeps the terminal's transcript of it in
#                                         TRANSCRIPT
#
# PTA_BIN names the programs' folder (build/bin); a Windows build's (build-windows/bin)
# runs both programs under wine, through that build's wine-run.sh (docs/windows.md).
#
# A replay ends with "replayed N requests, no divergence" and status 0, or says where it
# diverged (a request, or a window the run showed) and exits 1; a log that cannot be
# read is said in one line, status 2.
set -euo pipefail
# The terminal's screen and transcript hold whole card numbers: every file the replay
# writes is the user's alone.
umask 077

mode=display
[ -z "${DISPLAY:-}" ] && mode=unattended
case "${1:-}" in
  --unattended) mode=unattended; shift ;;
  --record) mode=record; shift ;;
esac
if [ "$mode" = record ]; then
  [ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: scripts/replay.sh --record SCENARIO LOG [TRANSCRIPT]" >&2; exit 2; }
  scenario=$(realpath "$1") out=$(realpath "$2") kept_transcript=
  [ $# -eq 3 ] && kept_transcript=$(realpath "$3")
  set -- "$scenario" "$out" ${kept_transcript:+"$kept_transcript"}
else
  [ $# -eq 1 ] || { echo "usage: scripts/replay.sh [--unattended] LOG" >&2; exit 2; }
  log=$(realpath "$1")
  set -- "$log"
fi
cd "$(dirname "$0")/.."
bin=$(realpath "${PTA_BIN:-build/bin}")
# "${run[@]}" PROGRAM$exe ARGS... runs a program of the build: a Windows one under wine,
# whose wrapper execs it, so that the process id is the one whose windows the agent
# looks for.
run=() exe= wine_run=
if [ -f "$bin/pta.exe" ]; then
  wine_run=$(realpath "$bin/../wine-run.sh")
  run=("$wine_run") exe=.exe
fi
if [ "$mode" != display ] && [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "--$mode" "$@"
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/pta-replay.XXXXXX")
terminal= pta= shown=0 shown_divergence=
cleanup() {
  # What the replay said stands: nothing here may change the exit status.
  set +e
  exec 3>&- 2>/dev/null
  [ -n "$pta" ] && kill "$pta" 2>/dev/null
  [ -n "$terminal" ] && { kill "$terminal" 2>/dev/null; wait "$terminal" 2>/dev/null; }
  # What the headless terminal said on its error output, but wine's own error lines:
  # those are told only of a terminal that ended before it served the session.
  [ -s "$folder/terminal-errors.txt" ] && grep -Ev '^[0-9a-f]{4}:err:' "$folder/terminal-errors.txt" >&2
  rm -rf "$folder"
}
trap cleanup EXIT

if [ "$mode" = record ]; then
  # The shipped roads are recorded on one fixed day and clock, so that a recording made
  # again matches the kept one wherever and whenever it is made.
  mkdir -p "$folder/config"
  cp config/Mirtal.ini "$folder/Mirtal.ini"
  PTA_REPLAY_START='2026-03-02 10:00:00' PTA_REPLAY_TZ='UTC' PTA_REPLAY_LOCALE='C'
  terminal_args=(--scenario "$scenario")
else
  # The folder the logged run had, from the log alone.
  "${run[@]}" "$bin/training-terminal$exe" --replay "$log" --replay-folder "$folder"
  # shellcheck source=/dev/null
  . "$folder/replay.env"
  terminal_args=(--replay "$log")
fi
# pta reads the Mirtal.ini beside its own executable (on Windows with the DLLs it
# loads from there).
if [ -z "$wine_run" ]; then
  ln "$bin/pta" "$folder/pta" 2>/dev/null || cp "$bin/pta" "$folder/pta"
else
  cp -al "$bin"/pta.exe "$bin"/*.dll "$bin"/platforms "$bin"/styles "$folder/" 2>/dev/null \
    || cp -a "$bin"/pta.exe "$bin"/*.dll "$bin"/platforms "$bin"/styles "$folder/"
fi

export XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
runs=$XDG_DATA_HOME/pta/runs
only_log=()
if [ -n "$wine_run" ]; then
  # The folder emptied below holds this run's log alone, named by pta's Windows
  # process number, which is not the one "$!" gives.
  only_log=(--only-log)
  # Windows keeps the per-user store in the registry and the run logs in the profile's
  # local application data, both in the build's wine prefix, which every replay shares:
  # each starts from the store the log found and no run log.
  # Now and then wine cannot start a program at all, and says so on its output: those
  # words are the replay's own then.
  app_data=$("$wine_run" cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r') || { echo "$app_data"; exit 1; }
  runs=$("$wine_run" winepath -u "$app_data" | tr -d '\r') || { echo "$runs"; exit 1; }
  runs=$runs/pta/runs
  rm -rf "$runs"
  # One program empties the store ("[-KEY]") and fills it, and its failure ends the
  # replay: a reset of its own that wine could not start, and that had to be let fail
  # where no store was there to remove, left pta the store of the replay before.
  python3 - "$XDG_CONFIG_HOME/pta" >"$folder/store.reg" <<'PY'
import configparser, glob, os, sys
print("REGEDIT4")
print("\n[-HKEY_CURRENT_USER\\Software\\pta]")
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.conf"))):
    store = configparser.RawConfigParser()
    store.optionxform = str
    store.read(path, encoding="utf-8")
    application = os.path.basename(path)[:-len(".conf")]
    for section in store.sections():
        print(f"\n[HKEY_CURRENT_USER\\Software\\pta\\{application}\\{section}]")
        for key, value in store.items(section):
            escaped = value.replace("\\", "\\\\").replace('"', '\\"')
            print(f'"{key}"="{escaped}"')
PY
  "$wine_run" regedit /S "$folder/store.reg"
fi
export VISMO_SESSION="replay-$$"
transcript="$folder/transcript.txt"

if [ "$mode" = display ]; then
  "${run[@]}" "$bin/training-terminal$exe" "${terminal_args[@]}" --session "$VISMO_SESSION" --transcript "$transcript" &
  terminal=$!
else
  # The headless terminal runs until its input closes: keep a pipe to it open.
  mkfifo "$folder/typed"
  # Qt's own warnings reach the error output on Windows too, where a program without a
  # console sends them to the debugger; wine's errors are kept for a terminal that
  # ends before it serves.
  QT_FORCE_STDERR_LOGGING=1 WINEDEBUG=-all,err+all \
    "${run[@]}" "$bin/training-terminal$exe" --headless "${terminal_args[@]}" --session "$VISMO_SESSION" \
    --transcript "$transcript" <"$folder/typed" >"$folder/screen.txt" 2>"$folder/terminal-errors.txt" &
  terminal=$!
  exec 3>"$folder/typed"
fi
# Under wine on a loaded machine the terminal may take many seconds to start.
serving=
for _ in $(seq 300); do
  ended=
  kill -0 "$terminal" 2>/dev/null || ended=yes
  grep -q "serving scripts on session" "$transcript" 2>/dev/null && serving=yes && break
  [ -z "$ended" ] || break
  sleep 0.1
done
if [ -z "$serving" ]; then
  if [ -z "$ended" ]; then
    echo "replay: the training terminal did not serve the session within 30 s"
  else
    terminal_status=0
    wait "$terminal" || terminal_status=$?
    terminal=
    echo "replay: the training terminal ended with status $terminal_status before it served the session"
    for said in screen.txt transcript.txt terminal-errors.txt; do
      [ -s "$folder/$said" ] && { echo "replay: its $said:"; cat "$folder/$said"; rm "$folder/$said"; }
    done
  fi
  exit 1
fi

# The run's own day and clock, where pta reads today's date: faketime sets the clock
# of this one process, so pta itself has no way to be told another day.
TZ="$PTA_REPLAY_TZ" LC_ALL="$PTA_REPLAY_LOCALE" FAKETIME="@$PTA_REPLAY_START" \
  FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 \
  "${run[@]}" "$folder/pta$exe" &
pta=$!
if [ "$mode" = display ]; then
  echo "replay: pta runs against the replaying terminal; play the agent as the log tells"
elif [ "$mode" = record ]; then
  python3 scripts/replay_agent.py --pid "$pta" --log-dir "$runs" "${only_log[@]}" --accept --scenario "$scenario"
else
  # It says in one line where the run showed a window the log did not, and ends pta.
  shown_divergence=$(python3 scripts/replay_agent.py --pid "$pta" --log-dir "$runs" "${only_log[@]}" \
    --answers "$log") || shown=$?
fi
status=0
wait "$pta" || status=$?
pta=

if [ "$mode" = record ]; then
  # Without the times and the recording's own session and folder, so that the kept
  # recording changes only where the road does (scripts/stable_log.py).
  python3 scripts/stable_log.py "$(ls "$runs"/run-*.log | tail -n 1)" >"$out"
  [ -z "$kept_transcript" ] || cp "$transcript" "$kept_transcript"
  echo "record: $out (pta ended with status $status)"
  exit 0
fi
if [ "$mode" = display ]; then
  # What the person saw is compared once the run is over.
  replayed=$(ls "$runs"/run-*.log 2>/dev/null | tail -n 1) || true
  if [ -z "$replayed" ]; then
    echo "replay: pta ended with status $status and wrote no run log"
    exit 1
  fi
  shown_divergence=$(python3 scripts/replay_compare.py "$log" "$replayed") || shown=$?
fi
if [ "$shown" -ne 0 ]; then
  echo "$shown_divergence"
  exit 1
fi
# The terminal says how the replay went once pta has detached. Only the transcript's
# own marker after the time counts: a logged entry may hold the same words. Under wine
# on a loaded machine the terminal may take seconds to see the pipe close.
outcome=
for _ in $(seq 300); do
  outcome=$(sed -n 's/^[0-9:.]* -- replay ended: //p' "$transcript" | tail -n 1)
  [ -n "$outcome" ] && break
  sleep 0.1
done
echo "${outcome:-the replay did not end: no outcome from the terminal within 30 s of the end of pta, which may never have attached}"
case "$outcome" in
  "replayed "*", no divergence") exit 0 ;;
  *) exit 1 ;;
esac

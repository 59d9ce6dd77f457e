#!/usr/bin/env bash
# Installs what is missing and runs every check, each in the build its preset names
# (CMakePresets.json): the format and lint rules; the unit, widget, flow, fault-sweep
# and end-to-end tests (the end-to-end ones run the two real programs on a virtual X
# display) in the normal build and again under the address and undefined-behaviour
# sanitizers; the packages and lintian's verdict on them (scripts/package.sh); then the
# fuzzers for a short while; the Windows build and its tests under wine
# (scripts/windows.sh). Every part runs even when an earlier one failed (the lint
# beside the others, in the time they leave), and the last lines say how each went; the
# status is non-zero when any part failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit
# A shared machine throttles the builds (and scripts/lint.sh) with
# CMAKE_BUILD_PARALLEL_LEVEL and the tests with CTEST_PARALLEL_LEVEL, which defaults to
# the builds' number; each is every processor when unset.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$jobs}
logs=build/test-logs
# A failing test prints what it met, test card numbers and the terminal's screens
# among it: the parts' logs are the user's alone.
mkdir -p "$logs"
chmod 700 "$logs"

status=0
summary=()
declare -A outcome

# note NAME STATUS [INDEX]: notes how a part went, with the last ctest tally its log
# holds, if any, at INDEX of the summary (where a part that ran beside others keeps its
# place) or after the last.
note() {
  local name=$1 result=passed
  local index=${3:-${#summary[@]}}
  if [ "$2" -ne 0 ]; then
    result=FAILED
    status=1
  fi
  local tally
  tally=$(grep -E '^[0-9]+% tests passed' "$logs/$name.log" | tail -n 1 || true)
  summary[index]=$(printf '%-8s %-18s %s' "$result" "$name" "$tally")
  outcome[$name]=$result
}

# part NAME COMMAND...: runs a part, keeping its output in the log folder.
part() {
  local name=$1
  shift
  echo "=== $name"
  "$@" 2>&1 | tee "$logs/$name.log"
  note "$name" "${PIPESTATUS[0]}"
}

# beside NAME COMMAND...: starts a part that runs beside the parts after it, at the
# lowest priority, so that it takes only the processor time they leave (the end-to-end
# tests mostly wait for the programs they drive) and slows none of them; `collect NAME`
# waits for it and shows its output, which its log keeps meanwhile.
declare -A beside_pid beside_index
beside() {
  local name=$1
  shift
  echo "=== $name: runs beside the next parts, its output follows when it has ended"
  beside_index[$name]=${#summary[@]}
  summary+=("$(printf '%-8s %-18s %s' "running" "$name" "")")
  (
    renice -n 19 -p "$BASHPID" >/dev/null
    "$@" >"$logs/$name.log" 2>&1
  ) &
  beside_pid[$name]=$!
}

# renice_tree NICENESS PID: the process and every process below it, the top first, so
# that a process started meanwhile takes the new niceness from its parent.
renice_tree() {
  renice --priority "$1" -p "$2" >/dev/null 2>&1 || return 0
  local child
  for child in $(ps -o pid= --ppid "$2"); do
    renice_tree "$1" "$child"
  done
}

collect() {
  local name=$1 code=0
  # Nothing of ours runs beside it any more: it takes the processors back at the
  # script's own priority, where it may (only root may raise a priority again), so
  # that other work on a shared machine does not starve what is left of it.
  renice_tree "$(nice)" "${beside_pid[$name]}"
  wait "${beside_pid[$name]}" || code=$?
  echo "=== $name (ran beside the parts above)"
  cat "$logs/$name.log"
  note "$name" "$code" "${beside_index[$name]}"
}

skipped() {
  echo "=== $1: skipped, $2"
  summary+=("$(printf '%-8s %-18s %s' "skipped" "$1" "$2")")
}

on_display() {
  if [ -z "${DISPLAY:-}" ]; then
    # -noreset: the server would reset whenever its last client left and refuse
    # whoever connected meanwhile, such as the next test's program.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
  else
    "$@"
  fi
}

build_preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" --parallel "$jobs"
}

# A preset's tests run only when it built; a failed build is its own failed part.
tested_if_built() {
  local preset=$1
  shift
  if [ "${outcome[build-$preset]:-}" = "passed" ]; then
    part "tests-$preset" "$@" ctest --preset "$preset" --parallel "$test_jobs"
  else
    skipped "tests-$preset" "its build failed"
  fi
}

built_and_tested() {
  part "build-$1" build_preset "$1"
  tested_if_built "$@"
}

if command -v clang-format >/dev/null; then
  part format scripts/format.sh --check
else
  skipped format "clang-format is not installed"
fi

part build-normal build_preset normal
# clang-tidy reads only the normal build's compile commands, and takes a long while:
# it fills the time the tests leave, from here to the end.
if command -v run-clang-tidy-14 >/dev/null; then
  beside lint scripts/lint.sh
else
  skipped lint "clang-tidy is not installed"
fi
tested_if_built normal on_display

# The packages and lintian's verdict on them, where the Debian tools are there.
if command -v dpkg-deb >/dev/null && command -v lintian >/dev/null && command -v desktop-file-validate >/dev/null; then
  part packages scripts/package.sh
else
  skipped packages "dpkg-deb, lintian or desktop-file-validate is not installed"
  status=1
fi

# Both programs for 64-bit Windows and their unit, widget and flow tests under wine
# (scripts/windows.sh, which installs what it needs and builds Qt for Windows once per
# machine into the user's cache folder).
part windows scripts/windows.sh test

if command -v clang++ >/dev/null; then
  built_and_tested sanitize on_display
  built_and_tested fuzz
else
  skipped sanitize "clang++ is not installed"
  skipped fuzz "clang++ is not installed"
  status=1
fi

if [ -n "${beside_pid[lint]:-}" ]; then
  collect lint
fi

echo
echo "=== summary (logs in $logs)"
printf '%s\n' "${summary[@]}"
exit "$status"

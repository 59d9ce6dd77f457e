#!/usr/bin/env bash
# Installs what is missing and runs every check, each in the build its preset names
# (CMakePresets.json): the format and lint rules; the unit, widget, flow, fault-sweep
# and end-to-end tests (the end-to-end ones run the two real programs on a virtual X
# display) in the normal build and again under the address and undefined-behaviour
# sanitizers; the packages and lintian's verdict on them (scripts/package.sh); then the
# fuzzers for a short while; the Windows build and its tests under wine
# (scripts/windows.sh). Every part runs even when an earlier one failed, and the
# last lines say how each went; the status is non-zero when any part failed.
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

# part NAME COMMAND...: runs a part, keeping its output in the log folder, and notes
# how it went with the last ctest tally it printed, if any.
part() {
  local name=$1
  shift
  local log="$logs/$name.log"
  echo "=== $name"
  local result
  if "$@" 2>&1 | tee "$log"; then
    result="passed"
  else
    result="FAILED"
    status=1
  fi
  local tally
  tally=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
  summary+=("$(printf '%-8s %-18s %s' "$result" "$name" "$tally")")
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
built_and_tested() {
  local preset=$1
  shift
  part "build-$preset" build_preset "$preset"
  if [ "${summary[-1]:0:6}" = "passed" ]; then
    part "tests-$preset" "$@" ctest --preset "$preset" --parallel "$test_jobs"
  else
    skipped "tests-$preset" "its build failed"
  fi
}

if command -v clang-format >/dev/null; then
  part format scripts/format.sh --check
else
  skipped format "clang-format is not installed"
fi

built_and_tested normal on_display

if command -v run-clang-tidy-14 >/dev/null; then
  part lint scripts/lint.sh
else
  skipped lint "clang-tidy is not installed"
fi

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

echo
echo "=== summary (logs in $logs)"
printf '%s\n' "${summary[@]}"
exit "$status"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, widget, flow and end to
# end (the end-to-end tests run the two real programs on a virtual X display), then builds
# the packages and checks them with lintian (scripts/package.sh), then the fuzzers for a
# short while in a clang build with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
jobs=$(nproc)

status=0
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure --parallel "$jobs" || status=$?
else
  ctest --test-dir build --output-on-failure --parallel "$jobs" || status=$?
fi

# The packages and lintian's verdict on them, where the Debian tools are there.
if command -v dpkg-deb >/dev/null && command -v lintian >/dev/null && command -v desktop-file-validate >/dev/null; then
  scripts/package.sh || status=$?
else
  echo "test: dpkg-deb, lintian or desktop-file-validate is not installed; the packages were not checked"
  status=1
fi

if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPTA_FUZZ=ON >/dev/null
  cmake --build build-fuzz --parallel
  ctest --test-dir build-fuzz --output-on-failure --parallel "$jobs" || status=$?
else
  echo "test: clang++ is not installed; the fuzzers did not run"
  status=1
fi
exit "$status"

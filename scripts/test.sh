#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, widget, flow and end to
# end (the end-to-end tests run the two real programs on a virtual X display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
jobs=$(nproc)
cd build
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$jobs"
fi
exec ctest --output-on-failure --parallel "$jobs"

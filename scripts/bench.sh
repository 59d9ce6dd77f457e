#!/usr/bin/env bash
# Measures pta against its baselines (docs/performance.md says what and why) and prints
# the table. Run on demand; the test command does not run it. Builds the programs and
# the benchmark's own tools, installs the program folder into a temporary directory and
# runs on a virtual X display when there is none. `scripts/bench.sh --runs 5` for a
# quick look.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh pta training-terminal bare-dialog window-watch

if [ -z "${DISPLAY:-}" ]; then
  echo "bench: no display found; running on a virtual X display" >&2
  # A server number of its own, away from the test runs that share the machine.
  PTA_BENCH_DISPLAY=XVFB exec xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install build --prefix "$folder/pta" >/dev/null
# The program folder of a plain install: <prefix>/lib/pta, its Mirtal.ini linking to
# <prefix>/etc/pta.
python3 bench/bench.py --folder "$folder/pta/lib/pta" --tools build/bin "$@"

#!/usr/bin/env bash
# Measures pta against its baselines (docs/performance.md says what and why), prints the
# tables and writes them into docs/performance.md between the page's markers. Run on
# demand; the test command does not run it. Builds the programs and the benchmark's own
# tools, installs the program folder into a temporary directory and runs on a virtual X
# display when there is none.
#
#   scripts/bench.sh [--page FILE | --no-page] [--runs N]
#
# --page writes another copy of the page instead; --no-page only prints, as for a quick
# look (`scripts/bench.sh --no-page --runs 5`) whose figures should not stand in the page.
set -euo pipefail
page=$(realpath -m -- "$(dirname "$0")/../docs/performance.md")
bench_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --page)
      [ $# -ge 2 ] || { echo "bench: --page needs a file" >&2; exit 2; }
      page=$(realpath -m -- "$2")
      shift 2 ;;
    --no-page) page=""; shift ;;
    *) bench_args+=("$1"); shift ;;
  esac
done
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh pta training-terminal bare-dialog window-watch

if [ -n "$page" ]; then
  page_args=(--page "$page")
else
  page_args=(--no-page)
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "bench: no display found; running on a virtual X display" >&2
  # A server number of its own, away from the test runs that share the machine.
  PTA_BENCH_DISPLAY=XVFB exec xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24 -noreset" \
    scripts/bench.sh "${page_args[@]}" "${bench_args[@]}"
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install build --prefix "$folder/pta" >/dev/null
# The program folder of a plain install: <prefix>/lib/pta, its Mirtal.ini linking to
# <prefix>/etc/pta.
# The bench drives the programs through the desktop driver, scripts/ptadesktop.
PYTHONPATH="$PWD/scripts${PYTHONPATH:+:$PYTHONPATH}" \
  python3 bench/bench.py --folder "$folder/pta/lib/pta" --tools build/bin "${bench_args[@]}" | tee "$folder/tables.md"
if [ -n "$page" ]; then
  python3 bench/write_page.py "$folder/tables.md" "$page"
fi

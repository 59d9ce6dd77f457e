#!/usr/bin/env bash
# Installs what is missing, builds the two programs (the tests are left to
# scripts/test.sh), starts the training terminal with the demo booking and then pta
# against it. Without a display the PTA is rehearsed unattended.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh pta training-terminal

# The INI file is maintained by hand beside the program: the sample goes there once and
# is never overwritten.
if [ ! -e build/bin/Mirtal.ini ]; then
  cp config/Mirtal.ini build/bin/Mirtal.ini
  echo "run: put the sample Mirtal.ini beside build/bin/pta"
fi

# The terminal's transcript and screen, the rehearsal's files and pta's run log hold
# card numbers: what the run writes from here on is the user's alone.
umask 077

# Without a display nobody can press OK on a virtual one: the PTA is rehearsed
# unattended there, everything accepted, and the exit status says whether the road
# ended as its scenario expects.
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display found; rehearsing the PTA unattended on a virtual X display"
  exec python3 scripts/rehearse.py "$@"
fi

scenario=${1:-scenarios/demo.scn}
# A shipped scenario may be named alone: "three-tsms" is scenarios/three-tsms.scn.
if [ ! -e "$scenario" ] && [ -e "scenarios/$scenario.scn" ]; then
  scenario="scenarios/$scenario.scn"
fi
source scripts/serve-session.sh
terminal=
trap '[ -n "$terminal" ] && kill "$terminal" 2>/dev/null || true' EXIT
serve_training_session build/bin "$scenario" build/run
# The terminal stays until the person closes it, also after a run that failed; the
# status is pta's (README: 0 in order, 1 a failure: a script error or a broken link).
status=0
build/bin/pta || status=$?
wait "$terminal" || true
exit "$status"

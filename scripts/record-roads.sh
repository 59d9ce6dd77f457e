#!/usr/bin/env bash
# Records a run of the current pta on every shipped road (every scenarios/NAME.scn) into
# tests/replay/logs/NAME.log, the agent accepting every proposal (scripts/replay.sh
# --record). The test command replays each of them and says when one is stale or
# missing; run this after adding a road or a change that means to alter what a road
# sends, reads or shows, and look at the difference before committing it. With road
# names, records only those.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p tests/replay/logs
roads=("$@")
if [ ${#roads[@]} -eq 0 ]; then
  for scenario in scenarios/*.scn; do
    roads+=("$(basename "$scenario" .scn)")
  done
fi
for road in "${roads[@]}"; do
  scripts/replay.sh --record "scenarios/$road.scn" "tests/replay/logs/$road.log"
done

#!/usr/bin/env bash
# Records a run of the current pta on every shipped road into tests/replay/logs/, the
# agent accepting every proposal (scripts/replay.sh --record). The test command replays
# each of them and says when one is stale; run this after a change that means to alter
# what a road sends, reads or shows, and look at the difference before committing it.
# With road names, records only those.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p tests/replay/logs
roads=("$@")
[ ${#roads[@]} -gt 0 ] || mapfile -t roads < tests/replay/roads.txt
for road in "${roads[@]}"; do
  scripts/replay.sh --record "scenarios/$road.scn" "tests/replay/logs/$road.log"
done

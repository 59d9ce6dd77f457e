#!/usr/bin/env bash
# Configures and builds into build/ by the normal preset (CMakePresets.json), as the
# tests do: the targets named (scripts/build.sh pta), or everything, the tests with
# it, when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset normal >/dev/null
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build build --parallel "${targets[@]}"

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
# cmake takes the number of jobs from CMAKE_BUILD_PARALLEL_LEVEL, and leaves it to the
# build tool when that is unset; --parallel with no number would override it.
cmake --build build "${targets[@]}"

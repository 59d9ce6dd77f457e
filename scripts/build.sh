#!/usr/bin/env bash
# Configures and builds into build/: the targets named (scripts/build.sh pta), or
# everything, the tests with it, when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build build --parallel "${targets[@]}"

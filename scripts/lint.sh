#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over src/ and terminal/ with the compile commands of the
# normal build (build/, configured by `cmake --preset normal`), as many at once as
# CMAKE_BUILD_PARALLEL_LEVEL says, or one on each processor. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/compile_commands.json ]; then
  echo "lint: build/compile_commands.json is missing; configure with cmake --preset normal" >&2
  exit 1
fi
run-clang-tidy-14 -p build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -quiet "$PWD/(src|terminal)/.*\.cpp$"

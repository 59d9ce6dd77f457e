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
# clang-tidy cannot read the precompiled Qt headers that gcc wrote
# (cmake/PrecompiledQtHeaders.cmake): it reads the commands without them, so each file
# is also checked to include what it uses.
mkdir -p build/lint
python3 - build/compile_commands.json build/lint/compile_commands.json <<'PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*/cmake_pch\.hxx", "", entry["command"])
json.dump(commands, open(sys.argv[2], "w"), indent=0)
PY
run-clang-tidy-14 -p build/lint -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -quiet "$PWD/(src|terminal)/.*\.cpp$"

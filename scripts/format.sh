#!/usr/bin/env bash
# Formats every C++ file of the repository by .clang-format (scripts/format.sh), or
# with --check only says which files differ from it and fails when one does.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run --Werror)
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 32 -P "$(nproc)" clang-format --style=file "${mode[@]}"

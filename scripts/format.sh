#!/usr/bin/env bash
# Formats every C++ file of the repository by .clang-format (scripts/format.sh), or
# with --check names the files that differ from it and fails when one does.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--check" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -n 32 -P "$(nproc)" clang-format --style=file -i
  exit 0
fi
differing=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 32 -P "$(nproc)" sh -c '
  for file; do clang-format --style=file "$file" | cmp -s - "$file" || echo "$file"; done' format)
if [ -n "$differing" ]; then
  echo "format: these files differ from .clang-format; scripts/format.sh formats them:"
  echo "$differing"
  exit 1
fi
echo "format: every file follows .clang-format"

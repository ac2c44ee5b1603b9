#!/usr/bin/env bash
# Formats the C++ sources in the house style (.clang-format); with --check,
# changes nothing and fails naming the files that differ from it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  # One clang-format for all files; each violation it reports starts with
  # "FILE:LINE:COLUMN: error:", from which the files that differ are named.
  if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    echo "not in the house style (run scripts/format.sh):" >&2
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' <<<"$report" | sort -u >&2
    exit 1
  fi
  echo "== ${#files[@]} sources in the house style" >&2
else
  clang-format -i "${files[@]}"
fi

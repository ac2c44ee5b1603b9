#!/usr/bin/env bash
# Formats the C++ sources in the house style (.clang-format); with --check,
# changes nothing and fails naming the files that differ from it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  differ=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
  done
  if [ ${#differ[@]} -gt 0 ]; then
    echo "not in the house style (run scripts/format.sh):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "== ${#files[@]} sources in the house style" >&2
else
  clang-format -i "${files[@]}"
fi

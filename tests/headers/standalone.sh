#!/usr/bin/env bash
# Compiles each public header alone, as the first and only include of a
# file, with strict warnings: a header must bring everything it needs.
# Usage: standalone.sh CXX INCLUDE_DIR [EXTRA_FLAG...]
set -euo pipefail
cxx=$1 include=$2
shift 2
status=0
for header in "$include"/lodra/*.h; do
  name=lodra/$(basename "$header")
  if ! printf '#include <%s>\n' "$name" |
    "$cxx" -std=c++17 -Wall -Wextra -Wshadow -Werror -fsyntax-only -I"$include" "$@" -x c++ -; then
    echo "FAIL: $name does not compile alone" >&2
    status=1
  fi
done
exit $status

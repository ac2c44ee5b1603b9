#!/usr/bin/env bash
# Reads every #include "..." line under src/, include/ and apps/, resolves
# it as the compiler does (the including file's folder, then src/, apps/ and
# include/) and fails on an edge between two folders that allowed.txt, kept
# beside this script, does not list, and on an include it cannot resolve.
# Usage: layering.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
allowed="$(cd "$(dirname "$0")" && pwd)/allowed.txt"
cd "$root"

declare -A allow=()
while read -r from to rest; do
  [[ -z $from || $from == \#* ]] && continue
  allow["$from $to"]=1
done <"$allowed"

status=0
edges=0
while IFS=: read -r file line_no line; do
  [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  name=${BASH_REMATCH[1]}
  # A folder is a path's first two components (src/loading, apps/common).
  rest=${file#*/}
  from=${file%%/*}/${rest%%/*}
  target=
  for base in "$(dirname "$file")" src apps include; do
    if [[ -f $base/$name ]]; then
      target=$base/$name
      break
    fi
  done
  if [[ -z $target ]]; then
    echo "$file:$line_no: #include \"$name\" names no file of the tree" >&2
    status=1
    continue
  fi
  rest=${target#*/}
  to=${target%%/*}/${rest%%/*}
  [[ $to == "$from" ]] && continue
  edges=$((edges + 1))
  if [[ -z ${allow["$from $to"]+x} ]]; then
    echo "$file:$line_no: #include \"$name\": $from may not reach $to (tests/layering/allowed.txt)" >&2
    status=1
  fi
done < <(grep -rns -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  --include='*.h' --include='*.cpp' --include='*.H' --include='*.cxx' src include apps | sort)

if [[ $edges -eq 0 ]]; then
  echo "no include between two folders found under $root" >&2
  exit 1
fi
if [[ $status -eq 0 ]]; then
  echo "layering: $edges includes between folders, each allowed"
fi
exit $status

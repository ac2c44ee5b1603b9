#!/usr/bin/env bash
# Every .fl file of FLTK's test programs (Debian's fltk1.3-doc) imports
# without an error, and every description written is clean under
# lodra-check: what the import cannot say it reports as a warning instead.
#   examples.sh LODRA_IMPORT LODRA_CHECK EXAMPLES_DIR
set -u
import=$1
check=$2
examples=$3
unset DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

shopt -s nullglob
designs=("$examples"/*.fl "$examples"/*.fl.gz)
[ ${#designs[@]} -ge 11 ] || { echo "FAIL only ${#designs[@]} .fl files in $examples (fltk1.3-doc)"; exit 1; }
for design in "${designs[@]}"; do
  name=$(basename "$design" .gz)
  name=${name%.fl}
  mkdir "$tmp/$name"
  fl=$design
  if [[ $design == *.gz ]]; then
    fl=$tmp/$name.fl
    gzip -dc "$design" >"$fl"
  fi
  "$import" --output-dir "$tmp/$name" "$fl" >"$tmp/$name.out" 2>"$tmp/$name.err"
  status=$?
  written=("$tmp/$name"/*.xml)
  if [ $status -ne 0 ] || grep -q ': error: ' "$tmp/$name.err" || [ ${#written[@]} -eq 0 ]; then
    fail "$name: status $status, ${#written[@]} descriptions"
    sed 's/^/  /' "$tmp/$name.err"
    continue
  fi
  # Every line on standard error is a warning with its line.
  if grep -qv "^$fl:[0-9]*: warning: " "$tmp/$name.err"; then
    fail "$name: not a warning: $(grep -v "^$fl:[0-9]*: warning: " "$tmp/$name.err" | head -3)"
  fi
  if ! "$check" "${written[@]}" >"$tmp/$name.check" 2>&1; then
    fail "$name: lodra-check"
    sed 's/^/  /' "$tmp/$name.check"
    continue
  fi
  echo "ok   $name: ${#written[@]} descriptions, $(wc -l <"$tmp/$name.err") warnings"
done
exit $((failures > 0))

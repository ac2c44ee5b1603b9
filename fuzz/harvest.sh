#!/usr/bin/env bash
# Adds to the committed seeds in fuzz/corpus/ every description that the unit
# tests load, the test data and the examples, keeping only those that reach
# code the seeds do not reach yet (libFuzzer's merge). The tests' own tags
# are renamed to the catalogue's. Needs the fuzzing build (fuzz/run.sh 0).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ninja -C build lodra_tests >&2
mkdir "$tmp/raw" "$tmp/new"
LODRA_DUMP_DESCRIPTIONS="$tmp/raw" build/bin/lodra_tests >/dev/null 2>&1 || true
cp tests/data/*.xml examples/*.xml "$tmp/raw/" 2>/dev/null || true
for f in "$tmp"/raw/*; do
  [ "$(stat -c %s "$f")" -le 12000 ] || continue
  sed -e 's/\btbox\b/button/g; s/\btgroup\b/group/g; s/\btwindow\b/window/g' "$f" >"$tmp/new/$(basename "$f")"
done
"$root/build-fuzz/bin/lodra_fuzz" -merge=1 -dict="$root/fuzz/lodra.dict" fuzz/corpus "$tmp/new" >&2
ls fuzz/corpus | wc -l

#!/usr/bin/env bash
# Builds the benchmarks in release mode in build-bench/ and prints their
# tables: the load against its limits (expat + the direct build, and the
# one-pass loader) under both heap policies, cold first loads, and the
# start-up comparison under Xvfb. Arguments go to the load benchmark alone
# (--sizes 1000,10000 --reps 5, --instructions for the instruction counts
# alone, --ids all); --startup [ROUNDS] runs the start-up comparison alone,
# --stages [ROUNDS] the same with the clocks of each program's stages.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
# callgrind counts the instructions; FLUID and Xvfb serve the start-up
# comparison.
lodra_install_missing valgrind fluid xvfb xauth
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODRA_BUILD_TESTS=OFF -DLODRA_BUILD_BENCH=ON >&2
ninja -C build-bench lodra_bench lodra_startup lodra_startup_stages lodra-viewer >&2

# From process start to the window mapped: lodra-viewer on a 300-widget
# description against the same window compiled from a FLUID design.
startup() {
  local rounds=${1:-200} stages=() dir
  [ "${2:-}" = stages ] && stages=(--stages "$PWD/build-bench/bench/liblodra_startup_stages.so")
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' RETURN
  build-bench/bin/lodra_bench --write-form 300 "$dir"
  (cd "$dir" && fluid -c -o form.cxx -h form.h form.fl >&2)
  # shellcheck disable=SC2046
  c++ -O3 -DNDEBUG $(fltk-config --cxxflags) "$dir/form.cxx" -o "$dir/fluid-form" $(fltk-config --ldflags)
  # The floor: the same program parsing the description with expat first.
  # shellcheck disable=SC2046
  c++ -O3 -DNDEBUG $(fltk-config --cxxflags) -Dmain=fluidMain -c "$dir/form.cxx" -o "$dir/form-floor.o"
  # shellcheck disable=SC2046
  c++ -O3 -DNDEBUG bench/ExpatFloor.cpp "$dir/form-floor.o" -o "$dir/expat-floor" $(fltk-config --ldflags) -lexpat
  cp build-bench/bin/lodra-viewer "$dir/lodra-viewer"
  echo "Start-up: lodra-viewer on a 300-widget description against the same window built"
  echo "by a program compiled with fluid -c, and by that program parsing the description"
  echo "with expat first (Xvfb; bench/README.md says how it is measured)"
  echo
  xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bin/lodra_startup --rounds "$rounds" "${stages[@]}" \
    -- "$dir/fluid-form" -- "$dir/expat-floor" "$dir/form.xml" -- "$dir/lodra-viewer" "$dir/form.xml"
}

if [ "${1:-}" = --startup ]; then
  startup "${2:-}"
  exit
fi
if [ "${1:-}" = --stages ]; then
  startup "${2:-}" stages
  exit
fi
if [ $# -gt 0 ]; then
  exec build-bench/bin/lodra_bench "$@"
fi
build-bench/bin/lodra_bench
echo
startup

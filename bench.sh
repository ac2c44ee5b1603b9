#!/usr/bin/env bash
# Builds the load benchmark in release mode in build-bench/ and prints its
# tables. Arguments go to the benchmark (--sizes 1000,10000 --reps 5,
# --instructions for the instruction counts alone, --ids all).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
lodra_install_missing valgrind  # callgrind counts the instructions
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODRA_BUILD_TESTS=OFF -DLODRA_BUILD_BENCH=ON >&2
ninja -C build-bench lodra_bench >&2
exec build-bench/bin/lodra_bench "$@"

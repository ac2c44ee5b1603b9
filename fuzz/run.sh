#!/usr/bin/env bash
# Builds the libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and fuzzes the loader for SECONDS
# (default 60) on half the cores (LODRA_FUZZ_JOBS sets the number of jobs).
#
# The working corpus is fuzz/corpus-run/ (not committed), started from the
# committed seeds in fuzz/corpus/ and the descriptions of tests/ and
# examples/. Crashes, leaks and timeouts land in build-fuzz/findings/ as
# crash-*, leak-*, timeout-* files; turn each into a fix and copy the input
# into fuzz/corpus/ as a regression input.
#
# Extra arguments go to libFuzzer, e.g. fuzz/run.sh 600 -max_len=20000.
set -euo pipefail
seconds=${1:-60}
shift || true
cd "$(dirname "$0")/.."
. scripts/setup.sh
lodra_install_missing clang libclang-rt-14-dev libgtest-dev gettext  # its build configures the tests too
root=$PWD
build=$root/build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DLODRA_FUZZ=ON >&2
fi
ninja -C "$build" lodra_fuzz >&2

work=$root/fuzz/corpus-run
findings=$build/findings
mkdir -p "$work" "$findings"
# Seeds: committed inputs, test data and examples (copied once by content name).
for f in fuzz/corpus/* tests/data/*.xml examples/*.xml; do
  [ -f "$f" ] || continue
  cp -n "$f" "$work/seed-$(sha1sum "$f" | cut -c1-16)"
done

jobs=${LODRA_FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Fork mode keeps fuzzing after a finding and merges what every job found.
exec "$build/bin/lodra_fuzz" "$work" -dict="$root/fuzz/lodra.dict" -artifact_prefix="$findings/" \
  -max_total_time="$seconds" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -timeout=10 -rss_limit_mb=2048 -max_len=12000 -print_final_stats=1 -print_funcs=0 "$@"

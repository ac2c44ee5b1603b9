#!/usr/bin/env bash
# fuzz/draw-run.sh [--fltk] [SECONDS] [LIBFUZZER-ARGUMENTS...]
#
# Builds the draw-path libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (the build of fuzz/run.sh) and
# fuzzes for SECONDS (default 60) on a display of its own (xvfb-run): each
# input is loaded with callbacks that delete, clear, release or reload the
# document, hide its window and more, shown, drawn, resized, clicked,
# dragged, typed into, given shortcuts and scrolled, its menus are opened,
# and a second description is loaded into the same document.
# LODRA_FUZZ_JOBS sets the number of jobs (default 4).
#
# --fltk: builds FLTK itself with the sanitizers first (fuzz/sanitized-fltk.sh,
# from Debian's source package of the installed version, about half a minute)
# and fuzzes a build in build-fuzz-fltk/ that links it, so that a fault that
# lodra lets through into FLTK is caught inside FLTK. The campaign on a
# release candidate:
#   LODRA_FUZZ_JOBS=8 fuzz/draw-run.sh --fltk 2400
#
# The working corpus is fuzz/draw-corpus-run/ (not committed), started from
# the committed regression inputs in fuzz/draw-corpus/, the load fuzzer's
# seeds, the test data and the examples. Crashes, leaks and timeouts land in
# build-fuzz/draw-findings/; `build/bin/lodra_draw_replay --print FILE`
# shows the descriptions a finding stands for. Turn each into a fix and copy
# the input into fuzz/draw-corpus/ as regress-HASH, with its printed
# descriptions as regress-HASH.xml (a generated input stands for other ones
# once the generator changes). At the end the script prints the number of
# documents executed, the time taken and the findings, and fails (status 1)
# when there is any.
#
# Extra arguments go to libFuzzer.
set -euo pipefail
fltk=0
if [ "${1:-}" = --fltk ]; then
  fltk=1
  shift
fi
seconds=${1:-60}
shift || true
cd "$(dirname "$0")/.."
. scripts/setup.sh
lodra_install_missing clang libclang-rt-14-dev libgtest-dev gettext xvfb xauth  # its build configures the tests too
root=$PWD
build=$root/build-fuzz
fltkOption=()
if [ "$fltk" = 1 ]; then
  build=$root/build-fuzz-fltk
  fuzz/sanitized-fltk.sh "$build/fltk"
  fltkOption=(-DLODRA_FUZZ_FLTK="$build/fltk")
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DLODRA_FUZZ=ON "${fltkOption[@]}" >&2
fi
ninja -C "$build" lodra_draw_fuzz >&2

work=$root/fuzz/draw-corpus-run
findings=$build/draw-findings
mkdir -p "$work" "$findings"
for f in fuzz/draw-corpus/* fuzz/corpus/* tests/data/*.xml examples/*.xml; do
  [ -f "$f" ] || continue
  [ "$(stat -c %s "$f")" -le 20000 ] || continue
  cp -n "$f" "$work/seed-$(sha1sum "$f" | cut -c1-16)"
done

jobs=${LODRA_FUZZ_JOBS:-4}
count=$(mktemp)
log=$(mktemp)
trap 'rm -f "$count" "$log"' EXIT
before=$(ls "$findings" | grep -vc '^report' || true)
reportsBefore=$(ls "$findings" | grep -c '^report' || true)
start=$(date +%s)
export LODRA_DRAW_COUNT=$count
# Each report goes to a file of its own, report.PID in the findings (fork
# mode keeps only the first line of a job's report).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:log_path=$findings/report}
# FLTK's own code is built with recoverable checks: halting makes them
# findings, but for FLTK's idioms that every program meets (ubsan-fltk.supp).
ubsan=print_stacktrace=1:halt_on_error=1
[ "$fltk" = 0 ] || ubsan=$ubsan:suppressions=$root/fuzz/ubsan-fltk.supp
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-$ubsan:log_path=$findings/report}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
# Fork mode keeps fuzzing after a finding; the display is shared by the jobs.
# From here on a failing step (a report that says nothing grep finds) does
# not end the summary.
set +e
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/lodra_draw_fuzz" "$work" \
  -dict="$root/fuzz/lodra.dict" -artifact_prefix="$findings/" -max_total_time="$seconds" \
  -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=20 \
  -rss_limit_mb=3072 -max_len=20000 -print_final_stats=1 -print_funcs=0 "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
elapsed=$(( $(date +%s) - start ))
documents=$(awk '{ n += $1 } END { print n + 0 }' "$count")
runs=$(awk '{ n += $2 } END { print n + 0 }' "$count")
new=$(( $(ls "$findings" | grep -vc '^report' || true) - before ))
reports=$(( $(ls "$findings" | grep -c '^report' || true) - reportsBefore ))
echo "== draw fuzzing: ${documents} documents (${runs} inputs) in ${elapsed} s, ${new} new findings and ${reports} new sanitizer reports in $findings (status $status)"
if [ "$new" -gt 0 ]; then
  ls -t "$findings" | grep -v '^report' | head -n "$(( new < 10 ? new : 10 ))" | sed 's/^/   /'
  [ "$new" -le 10 ] || echo "   ... and $(( new - 10 )) more"
fi
# The reports grouped by what they say and the first frames of their stack.
if [ "$reports" -gt 0 ]; then
  for r in $(ls -t "$findings" | grep '^report' | head -n "$reports"); do
    what=$(grep -m1 -E 'runtime error|ERROR: [A-Za-z]+Sanitizer' "$findings/$r" |
      sed -E 's/0x[0-9a-f]+/ADDR/g; s/==[0-9]+==//; s/error: [^ ]+ is outside/error: VALUE is outside/; s/.*\/(src|fuzz|FL|include)\//\1\//; s/ (at pc|\(pc) .*//' |
      cut -c1-160)
    [ -n "$what" ] || what=$(head -n 1 "$findings/$r" | cut -c1-160)
    frames=$(grep -E '^ +#[0-9]+ ' "$findings/$r" | grep -v -E 'sanitizer|asan_|ubsan_|libc\.so|__libc' |
      head -n 2 | sed -E 's/.* in //; s/\(anonymous namespace\):://g; s/\(.*//; s/ \/.*//' | paste -sd '<' -)
    echo "$what  [$frames]|$r"
  done | sort | awk -F'|' '{ n[$1]++; last[$1] = $2 } END { for (k in n) printf "   %d x %s (%s)\n", n[k], k, last[k] }' |
    sort -rn
fi
# Findings fail the run, as a failing libFuzzer does.
[ "$status" -ne 0 ] || [ $(( new + reports )) -eq 0 ] || status=1
exit "$status"

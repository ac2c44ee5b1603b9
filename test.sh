#!/usr/bin/env bash
# Installs what is missing, builds lodra and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
lodra_install_missing "${LODRA_TEST_PACKAGES[@]}"
scripts/format.sh --check
lodra_configure build -DLODRA_BUILD_TESTS=ON -DLODRA_WARNINGS_AS_ERRORS=ON
ninja -C build
jobs=$(nproc 2>/dev/null || echo 2)

run_ctest() {
  # Windows need a display: use Xvfb when there is none.
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$1" --output-on-failure -j "$jobs"
  else
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
  fi
}

echo "== tests" >&2
run_ctest build

# The unit tests in a random order, twice over: none may depend on another.
echo "== unit tests shuffled and repeated" >&2
build/bin/lodra_tests --gtest_shuffle --gtest_repeat=2 --gtest_brief=1

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
echo "== tests under ASan and UBSan" >&2
lodra_configure build-asan -DLODRA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLODRA_WARNINGS_AS_ERRORS=ON
ninja -C build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
run_ctest build-asan

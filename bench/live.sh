#!/usr/bin/env bash
# Time from a save to the change drawn with lodra::LiveReload, for a
# description (default: the gallery): builds lodra_live_bench in release mode
# in build-bench/ and runs it under Xvfb (or the display there is). Not a
# test: it asserts no speed.
#   bench/live.sh [FILE [SAVES]]
set -euo pipefail
cd "$(dirname "$0")/.."
file=$(realpath "${1:-examples/gallery.xml}")
saves=${2:-30}
. scripts/setup.sh
lodra_install_missing xvfb xauth
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$file" "$saves"
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODRA_BUILD_TESTS=OFF -DLODRA_BUILD_BENCH=ON >&2
ninja -C build-bench lodra_live_bench >&2
build-bench/bin/lodra_live_bench "$file" "$saves"

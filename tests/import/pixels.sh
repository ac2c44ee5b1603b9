#!/usr/bin/env bash
# The windows of FLTK's test designs, pixel for pixel: the program that
# FLUID builds from each design less what lodra-import reports as left out
# (lodra-fluid-NAME, see tests/CMakeLists.txt) against lodra showing the
# import. Prints the differing pixels of each window; a window may differ by
# no more than the figure recorded for it below, so that a change that
# draws further from FLUID's program fails. Both images of a window that
# differs are kept in ARTIFACTS.
#   pixels.sh LODRA_IMPORT LODRA_TEST_CAPTURE FLUID_BUILD_DIR EXAMPLES_DIR ARTIFACTS
set -u
import=$1
capture=$2
builds=$3
examples=$4
artifacts=$5
bin=$(dirname "$capture")
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The differing pixels each window may have at most.
declare -A most=(
  [CubeViewUI/mainWindow]=0 [fast_slow/fast_slow]=0 [inactive/inactive]=0
  [keyboard_ui/my_window]=0 [mandelbrot_ui/window]=0 [preferences/myWindow]=0
  [radio/radio]=0 [resize/resize]=0 [tabs/foo_window]=0 [tree/window]=0
  [valuators/valuators]=0
)

total=0
for dir in "$builds"/*/; do
  name=$(basename "$dir")
  [ -f "$dir/roots" ] || { fail "$name: no roots"; continue; }
  mkdir "$tmp/$name"
  "$import" --output-dir "$tmp/$name" "$examples/$name.fl" 2>/dev/null ||
    { fail "$name: lodra-import"; continue; }
  n=0
  while read -r root; do
    key=$name/$root
    "$bin/lodra-fluid-$name" $n "$tmp/$name/$root.fluid.ppm" ||
      { fail "$key: FLUID's program"; n=$((n + 1)); continue; }
    "$capture" "$tmp/$name/$root.xml" "$tmp/$name/$root.lodra.ppm" 2>"$tmp/$name/$root.err" ||
      { fail "$key: lodra: $(cat "$tmp/$name/$root.err")"; n=$((n + 1)); continue; }
    read -r differ w h drawn < <("$capture" --compare "$tmp/$name/$root.fluid.ppm" "$tmp/$name/$root.lodra.ppm")
    [ "${drawn:-0}" -gt 0 ] || fail "$key: FLUID's program shows nothing"
    total=$((total + differ))
    if [ "$differ" -gt 0 ]; then
      cp "$tmp/$name/$root.fluid.ppm" "$artifacts/$name-$root.fluid.ppm"
      cp "$tmp/$name/$root.lodra.ppm" "$artifacts/$name-$root.lodra.ppm"
    fi
    limit=${most[$key]:-0}
    if [ "$differ" -gt "$limit" ]; then
      fail "$key: $differ of ${w}x$h pixels differ (at most $limit)"
    else
      echo "ok   $key: $differ of ${w}x$h pixels differ"
    fi
    n=$((n + 1))
  done <"$dir/roots"
done
echo "$total pixels differ in all"
exit $((failures > 0))

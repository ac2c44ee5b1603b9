#!/usr/bin/env bash
# The README's first C++ example is a whole program: it compiles as written
# against the headers of this tree. Each README command that configures the
# build and builds targets with ninja gives those targets when it is run
# after ./run.sh (whose first build leaves the tests and examples out).
#   readme.sh SOURCE_DIR BUILD_DIR CXX
set -u
source=$1
build=$2
cxx=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' \
  "$source/README.md" >"$tmp/first.cpp"
[ -s "$tmp/first.cpp" ] || { echo "FAIL no C++ example in README.md"; exit 1; }
failures=0
if "$cxx" -std=c++17 -Wall -Wextra -Werror -c "$tmp/first.cpp" -o "$tmp/first.o" \
  -I"$source/include" -I"$build/include" 2>"$tmp/log"; then
  echo "ok   README's first C++ example compiles"
else
  cat "$tmp/first.cpp" "$tmp/log"
  echo "FAIL README's first C++ example"
  failures=$((failures + 1))
fi

# The lines of the README's sh blocks that configure "build" and build in it.
mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0 }
  inside && /^cmake -S \. -B build / && / ninja -C build / { print }' "$source/README.md")
[ ${#commands[@]} -gt 0 ] || { echo "FAIL no command building targets in README.md"; exit 1; }
# shellcheck source=../../scripts/setup.sh
. "$source/scripts/setup.sh"
# after_run N COMMAND: configures a directory as ./run.sh does, then as COMMAND
# does, and asks ninja for the targets COMMAND builds.
after_run() {
  local dir=$tmp/build$1 command=$2 configure targets target
  configure=${command%% && ninja -C build *}
  targets=${command#* && ninja -C build }
  targets=${targets%% && *}
  (cd "$source" && lodra_configure "$dir" -DLODRA_BUILD_TESTS=OFF &&
    eval "${configure/ -B build / -B \"\$dir\" }") >"$tmp/log$1" 2>&1 || {
    cat "$tmp/log$1"
    echo "FAIL after ./run.sh: $configure"
    return 1
  }
  for target in $targets; do
    ninja -C "$dir" -t query "$target" >/dev/null 2>>"$tmp/log$1" || {
      cat "$tmp/log$1"
      echo "FAIL after ./run.sh, $configure gives no target $target"
      return 1
    }
  done
  echo "ok   after ./run.sh: $command"
}
# Each in a directory of its own, all at once (a configure takes a second).
pids=()
for i in "${!commands[@]}"; do
  after_run "$i" "${commands[$i]}" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failures=$((failures + 1))
done
exit $((failures > 0))

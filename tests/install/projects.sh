#!/usr/bin/env bash
# What a configure of lodra builds, on a machine where GoogleTest cannot be
# found. As a part of another project (add_subdirectory) it must build only
# the library (and lodra-check where lodra_add_descriptions needs it), leave
# the parent's build type and install rules alone, and
# give a working lodra::lodra (with C++17, though the parent asks for C++14).
# On its own with LODRA_BUILD_TESTS=OFF it builds the library and the tools.
#   projects.sh SOURCE_DIR CXX
set -u
source=$1
cxx=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if ! cmake -S "$source/tests/install/subdir" -B "$tmp/b" -G Ninja -DLODRA_SOURCE_DIR="$source" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD=14 -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log"
  echo "FAIL configure without GoogleTest"
  exit 1
fi
grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$tmp/b/CMakeCache.txt" ||
  fail "the parent's build type was set: $(grep '^CMAKE_BUILD_TYPE:' "$tmp/b/CMakeCache.txt")"
# targets BUILD_DIR WHERE WANTED UNWANTED: the build has exactly what it should.
targets() {
  local list t
  list=$(cmake --build "$1" --target help 2>&1)
  for t in $3; do grep -q "^$t:" <<<"$list" || fail "$2: no target $t"; done
  for t in $4; do grep -q "^$t:" <<<"$list" && fail "$2: target $t is built"; done
}
testonly="lodra_tests lodra_gui_tests lodra_bench lodra_fuzz_replay lodra-check-testtags
  lodra_preview_tests lodra-callbacks"
# lodra-check is a target there, built only because lodra_add_descriptions
# needs it.
targets "$tmp/b" "in a parent project" "lodra lodra-check" "$testonly lodra-viewer lodra-preview"

if cmake --build "$tmp/b" -j 6 >"$tmp/build.log" 2>&1; then
  got=$(env -u DISPLAY "$tmp/b/consumer")
  want=$'2: junk after document element\nfound 3 3\ncasts to FLTK classes'
  [ "$got" = "$want" ] && echo "ok   consumer through add_subdirectory" ||
    fail "consumer printed '$got'"
  got=$(cd / && env -u DISPLAY "$tmp/b/consumer-ui")
  [ "$got" = "ok Ada" ] && echo "ok   lodra_add_descriptions through add_subdirectory" ||
    fail "consumer-ui printed '$got'"
else
  cat "$tmp/build.log"
  fail "build"
fi

# The parent decides what it installs: lodra adds nothing.
cmake --install "$tmp/b" --prefix "$tmp/prefix" >/dev/null 2>&1
[ -z "$(find "$tmp/prefix" -type f 2>/dev/null)" ] || fail "lodra installed files: $(find "$tmp/prefix" -type f)"

if cmake -S "$source" -B "$tmp/top" -G Ninja -DLODRA_BUILD_TESTS=OFF \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tmp/top.log" 2>&1; then
  before=$failures
  targets "$tmp/top" "with LODRA_BUILD_TESTS=OFF" "lodra lodra-viewer lodra-check lodra-preview" \
    "$testonly"
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$tmp/top/CMakeCache.txt" ||
    fail "on its own, lodra defaults to a release build"
  [ "$failures" = "$before" ] && echo "ok   lodra on its own without the tests"
else
  cat "$tmp/top.log"
  fail "configure with LODRA_BUILD_TESTS=OFF"
fi
exit $((failures > 0))

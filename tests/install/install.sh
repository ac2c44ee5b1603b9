#!/usr/bin/env bash
# Installs the build into a fresh prefix and builds a small program against
# it twice: with CMake's find_package and with pkg-config.
#   install.sh BUILD_DIR CONSUMER_DIR CXX [EXTRA_FLAGS]
set -u
build=$1
consumer=$2
cxx=$3
flags=${4:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "FAIL cmake --install"
  exit 1
fi
for f in bin/lodra-viewer bin/lodra-check bin/lodra-preview include/lodra/GUI.h include/lodra/LoadObserver.h \
  lib/cmake/lodra/lodraConfig.cmake lib/cmake/lodra/FindLodraFLTK.cmake lib/pkgconfig/lodra.pc; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done

# A shared lodra is found in the prefix without an rpath in the program.
export LD_LIBRARY_PATH=$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
want=$'2: junk after document element\nfound 1'
# The installed checker works from the prefix.
printf '<widget/>\n' >"$tmp/ok.xml"
env -u DISPLAY "$prefix/bin/lodra-check" "$tmp/ok.xml" >"$tmp/check.out" 2>&1 || fail "installed lodra-check: $(cat "$tmp/check.out")"

# CMake: find_package(lodra) from the prefix alone.
if cmake -S "$consumer" -B "$tmp/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  >"$tmp/cmake.log" 2>&1 && cmake --build "$tmp/cmake" >>"$tmp/cmake.log" 2>&1; then
  got=$(env -u DISPLAY "$tmp/cmake/consumer")
  [ "$got" = "$want" ] && echo "ok   find_package" || fail "find_package program printed '$got'"
else
  cat "$tmp/cmake.log"
  fail "find_package build"
fi

# pkg-config, from the prefix's lib/pkgconfig only.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
if pc=$(pkg-config --cflags --libs lodra 2>&1) &&
  "$cxx" -std=c++17 $flags "$consumer/main.cpp" -o "$tmp/pc-consumer" $pc >"$tmp/pc.log" 2>&1; then
  got=$(env -u DISPLAY "$tmp/pc-consumer")
  [ "$got" = "$want" ] && echo "ok   pkg-config" || fail "pkg-config program printed '$got'"
else
  echo "pkg-config said: $pc"
  cat "$tmp/pc.log" 2>/dev/null
  fail "pkg-config build"
fi
exit $((failures > 0))

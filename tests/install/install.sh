#!/usr/bin/env bash
# Puts the build into a fresh tree and builds a small program against it
# twice: with CMake's find_package and with pkg-config.
#   install.sh cmake|deb BUILD_DIR CONSUMER_DIR CXX [EXTRA_FLAGS]
# cmake: cmake --install into a temporary prefix.
# deb:   cpack -G DEB in the build tree, the package unpacked with dpkg -x
#        into a scratch root, whose usr/ is the prefix.
set -u
mode=$1
build=$2
consumer=$3
cxx=$4
flags=${5:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

case $mode in
  cmake)
    prefix=$tmp/prefix
    if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
      cat "$tmp/install.log"
      echo "FAIL cmake --install"
      exit 1
    fi
    ;;
  deb)
    if ! (cd "$build" && cpack -G DEB -B "$tmp/pkg") >"$tmp/cpack.log" 2>&1; then
      cat "$tmp/cpack.log"
      echo "FAIL cpack -G DEB"
      exit 1
    fi
    deb=$(ls "$tmp"/pkg/*.deb)
    # A program built against the package needs FLTK 1.3's, expat's, libpng's
    # and libjpeg's headers and libraries: the package must pull in their -dev
    # packages.
    depends=$(dpkg-deb -f "$deb" Depends)
    for want in "libfltk1.3-dev (>= 1.3)" "libfltk1.3-dev (<< 1.4)" "libexpat1-dev (>= 2.4)" \
      libpng-dev libjpeg-dev; do
      [[ ", $depends," == *", $want,"* ]] || fail "Depends lacks '$want': $depends"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = liblodra-dev ] || fail "package name $(dpkg-deb -f "$deb" Package)"
    # The description names every tool the package holds.
    description=$(dpkg-deb -f "$deb" Description)
    for tool in lodra-viewer lodra-check lodra-preview lodra-import; do
      [[ $description == *"$tool"* ]] || fail "Description does not name $tool: $description"
    done
    dpkg -x "$deb" "$tmp/root" || { echo "FAIL dpkg -x"; exit 1; }
    prefix=$tmp/root/usr
    ;;
  *)
    echo "usage: install.sh cmake|deb BUILD_DIR CONSUMER_DIR CXX [EXTRA_FLAGS]" >&2
    exit 2
    ;;
esac

for f in bin/lodra-viewer bin/lodra-check bin/lodra-preview bin/lodra-import include/lodra/GUI.h \
  include/lodra/LoadObserver.h include/lodra/Version.h lib/cmake/lodra/lodraConfig.cmake \
  lib/cmake/lodra/FindLodraFLTK.cmake lib/pkgconfig/lodra.pc share/doc/lodra/LICENSE \
  share/doc/lodra/CHANGELOG.md; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
for page in lodra-viewer lodra-check lodra-preview lodra-import; do
  ls "$prefix/share/man/man1/$page.1"* >/dev/null 2>&1 || fail "no manual page for $page"
done

# A shared lodra is found in the prefix without an rpath in the program.
export LD_LIBRARY_PATH=$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
want=$'2: junk after document element\nfound 3 3\ncasts to FLTK classes'
# The installed checker works from the prefix.
printf '<widget/>\n' >"$tmp/ok.xml"
env -u DISPLAY "$prefix/bin/lodra-check" "$tmp/ok.xml" >"$tmp/check.out" 2>&1 || fail "installed lodra-check: $(cat "$tmp/check.out")"

# CMake: find_package(lodra) from the prefix alone. The program asks for
# C++14 and gets C++17 from lodra::lodra, which its headers need.
if cmake -S "$consumer" -B "$tmp/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD=14 -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$tmp/cmake.log" 2>&1 &&
  cmake --build "$tmp/cmake" >>"$tmp/cmake.log" 2>&1; then
  got=$(env -u DISPLAY "$tmp/cmake/consumer")
  [ "$got" = "$want" ] && echo "ok   $mode find_package" || fail "find_package program printed '$got'"
  # lodra_add_descriptions: the description is built in, so the program
  # runs from anywhere.
  got=$(cd / && env -u DISPLAY "$tmp/cmake/consumer-ui")
  [ "$got" = "ok Ada" ] && echo "ok   $mode lodra_add_descriptions" ||
    fail "lodra_add_descriptions program printed '$got'"
  # A description with an error fails the build with the checker's line.
  if cmake -S "$consumer" -B "$tmp/broken" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCONSUMER_BROKEN=ON >"$tmp/broken.log" 2>&1 &&
    ! cmake --build "$tmp/broken" --target consumer-ui >>"$tmp/broken.log" 2>&1 &&
    grep -q "^$tmp/broken/broken.xml:2:4: error: " "$tmp/broken.log"; then
    echo "ok   $mode a description error fails the build"
  else
    cat "$tmp/broken.log"
    fail "a description error did not fail the build with its line"
  fi
else
  cat "$tmp/cmake.log"
  fail "find_package build"
fi

# pkg-config, from the prefix's lib/pkgconfig only.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
if pc=$(pkg-config --cflags --libs lodra 2>&1) &&
  "$cxx" -std=c++17 $flags "$consumer/main.cpp" -o "$tmp/pc-consumer" $pc >"$tmp/pc.log" 2>&1; then
  got=$(env -u DISPLAY "$tmp/pc-consumer")
  [ "$got" = "$want" ] && echo "ok   $mode pkg-config" || fail "pkg-config program printed '$got'"
else
  echo "pkg-config said: $pc"
  cat "$tmp/pc.log" 2>/dev/null
  fail "pkg-config build"
fi
exit $((failures > 0))

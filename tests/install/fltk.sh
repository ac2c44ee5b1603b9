#!/usr/bin/env bash
# FindLodraFLTK takes FLTK 1.3 and refuses another series, whose API lodra
# was not written for, with a message that says so.
#   fltk.sh SOURCE_DIR
set -u
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$tmp/project"
cat >"$tmp/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(probe LANGUAGES CXX)
list(APPEND CMAKE_MODULE_PATH "$source/cmake")
find_package(LodraFLTK 1.3 REQUIRED)
message(STATUS "FLTK version \${LodraFLTK_VERSION}")
CMAKE

# fake MAJOR MINOR PATCH: an include directory with that FLTK's version macros.
fake() {
  local dir=$tmp/fltk-$1.$2
  mkdir -p "$dir/FL"
  : >"$dir/FL/Fl.H"
  printf '#define FL_MAJOR_VERSION\t%s\n#define FL_MINOR_VERSION\t%s\n#define FL_PATCH_VERSION\t%s\n' \
    "$1" "$2" "$3" >"$dir/FL/Enumerations.H"
  echo "$dir"
}

# probe NAME WANT_STATUS WANT_TEXT [CMAKE_ARGS...]
probe() {
  local name=$1 status=$2 text=$3
  shift 3
  rm -rf "$tmp/b"
  cmake -S "$tmp/project" -B "$tmp/b" "$@" >"$tmp/log" 2>&1
  local got=$?
  if [ $((got != 0)) != "$status" ] || ! grep -q "$text" "$tmp/log"; then
    fail "$name: status $got"
    sed 's/^/  /' "$tmp/log"
  else
    echo "ok   $name"
  fi
}

probe installed 0 "FLTK version 1\.3\."
probe fltk-1.4 1 "lodra needs FLTK 1.3, found FLTK 1.4.0" \
  -DLodraFLTK_INCLUDE_DIR="$(fake 1 4 0)" -DLodraFLTK_LIBRARY=/usr/lib/libfltk-fake.so
probe fltk-1.1 1 "lodra needs FLTK 1.3, found FLTK 1.1.10" \
  -DLodraFLTK_INCLUDE_DIR="$(fake 1 1 10)" -DLodraFLTK_LIBRARY=/usr/lib/libfltk-fake.so
probe fltk-1.3.0 0 "FLTK version 1\.3\.0" \
  -DLodraFLTK_INCLUDE_DIR="$(fake 1 3 0)" -DLodraFLTK_LIBRARY=/usr/lib/libfltk-fake.so
exit $((failures > 0))

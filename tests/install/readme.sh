#!/usr/bin/env bash
# The README's first C++ example is a whole program: it compiles as written
# against the headers of this tree.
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
if "$cxx" -std=c++17 -Wall -Wextra -Werror -c "$tmp/first.cpp" -o "$tmp/first.o" \
  -I"$source/include" -I"$build/include" 2>"$tmp/log"; then
  echo "ok   README's first C++ example compiles"
else
  cat "$tmp/first.cpp" "$tmp/log"
  echo "FAIL README's first C++ example"
  exit 1
fi

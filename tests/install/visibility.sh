#!/usr/bin/env bash
# A shared lodra exports its public API and nothing of its inside: every
# lodra name among its dynamic symbols is declared in an installed header, and
# none is of the FLTK layer, the id index, the parse driver or the storage
# behind a GUI. The tools and examples link against that API alone, the
# soname follows the version policy, and a program installed against it finds
# its widgets and casts them to their FLTK classes (install.sh).
#   visibility.sh SOURCE_DIR CXX
set -u
source=$1
cxx=$2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

build=$tmp/shared
if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DLODRA_BUILD_TESTS=OFF -DLODRA_BUILD_TOOLS=ON -DLODRA_BUILD_EXAMPLES=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_CXX_COMPILER="$cxx" &&
  cmake --build "$build" -j 6; } >"$tmp/build.log" 2>&1; then
  grep -E "error|undefined reference" "$tmp/build.log" | head -40
  echo "FAIL shared build (the tools and examples use only exported names)"
  exit 1
fi
lib=$(readlink -f "$build"/liblodra.so)

version=$(sed -n 's/^project(lodra VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
major=${version%%.*}
minor=${version#*.}
minor=${minor%%.*}
if [ "$major" = 0 ]; then want="liblodra.so.$major.$minor"; else want="liblodra.so.$major"; fi
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "$want" ] && echo "ok   soname $soname" || fail "soname '$soname', want '$want'"

nm -DC --defined-only "$lib" | cut -d' ' -f3- >"$tmp/symbols"
echo "     $(wc -l <"$tmp/symbols") exported symbols"
if grep -E 'lodra::(toolkit|\(anonymous namespace\)|IdIndex|ParseContext|ParseDriver|Arena|GUI::Document::)' \
  "$tmp/symbols" >"$tmp/internal"; then
  fail "internal symbols exported:"
  head -20 "$tmp/internal" | sed 's/^/  /'
fi
headers=("$source"/include/lodra/*.h "$build"/include/lodra/*.h)
for name in $(grep -o 'lodra::[A-Za-z_][A-Za-z0-9_]*' "$tmp/symbols" | sort -u | sed 's/^lodra:://'); do
  [ "$name" = operator ] && continue
  grep -Eq "(class|struct|enum|using|namespace)[[:space:]]+(LODRA_API[[:space:]]+)?$name\b|\b$name[[:space:]]*[(<]" \
    "${headers[@]}" || fail "exported lodra::$name is declared in no installed header"
done

"$here/install.sh" cmake "$build" "$here/consumer" "$cxx" || failures=$((failures + 1))
exit $((failures > 0))

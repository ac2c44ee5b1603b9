#!/usr/bin/env bash
# lodra linked with identical code folding (gold's or lld's --icf=all, each
# function in a section of its own) behaves as it does without: setters with
# the same body (context and comment, a button's set and value) share one
# address there, and the tools must not tell attributes apart by it. The
# folded lodra-check's --tags, --schema and --strings are the plain one's.
#   icf.sh SOURCE_DIR CXX PLAIN_LODRA_CHECK
set -u
source=$1
cxx=$2
plain=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

if command -v ld.gold >/dev/null; then
  linker=gold
elif command -v ld.lld >/dev/null; then
  linker=lld
else
  echo "SKIP no linker with identical code folding (binutils' gold or lld)"
  exit 77
fi
build=$tmp/icf
if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODRA_BUILD_TESTS=OFF \
  -DLODRA_BUILD_TOOLS=ON -DLODRA_BUILD_EXAMPLES=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-ffunction-sections \
  "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=$linker -Wl,--icf=all" &&
  cmake --build "$build" -j 6 --target lodra-check; } >"$tmp/build.log" 2>&1; then
  grep -E "error|undefined reference" "$tmp/build.log" | head -40
  echo "FAIL build with $linker --icf=all"
  exit 1
fi
folded=$build/bin/lodra-check

# The test means something only when the linker folded the two notes' setters.
address() { nm -C "$folded" | sed -n "s/^\([0-9a-f]*\) [tT] lodra::$1(Fl_Widget\*, char const\*, lodra::WidgetCreator\*)$/\1/p"; }
context=$(address setContext)
comment=$(address setComment)
if [ -z "$context" ] || [ "$context" != "$comment" ]; then
  echo "SKIP $linker did not fold setContext and setComment ('$context', '$comment')"
  exit 77
fi
echo "ok   $linker folded setContext and setComment into one function"

cat >"$tmp/notes.xml" <<'XML'
<window label="Files" context="window" comment="the main window's title">
  <button label="Open" comment="opens a file" widget.context="menu"/>
  <button label="Open" context="toolbar" set="1" value="0"/>
</window>
XML
for mode in --tags --schema "--strings $tmp/notes.xml" "--tree $tmp/notes.xml"; do
  # shellcheck disable=SC2086
  "$plain" $mode >"$tmp/plain.out" 2>&1
  plainStatus=$?
  # shellcheck disable=SC2086
  "$folded" $mode >"$tmp/folded.out" 2>&1
  foldedStatus=$?
  if [ "$plainStatus" != "$foldedStatus" ] || ! diff -u "$tmp/plain.out" "$tmp/folded.out" >"$tmp/diff"; then
    fail "lodra-check $mode differs once folded (status $plainStatus, folded $foldedStatus):"
    head -20 "$tmp/diff" | sed 's/^/  /'
  else
    echo "ok   lodra-check ${mode%% *} as without folding"
  fi
done
exit $((failures > 0))

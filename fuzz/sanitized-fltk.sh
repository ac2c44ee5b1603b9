#!/usr/bin/env bash
# Builds FLTK 1.3 from Debian's source package, the very version the machine
# has installed, with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage, and installs it in DIR (default build-fuzz-fltk/fltk):
# DIR/include/FL and DIR/lib/libfltk.so.1.3, libfltk_images.so.1.3. The
# draw fuzzer links it with -DLODRA_FUZZ_FLTK=DIR (fuzz/draw-run.sh --fltk
# does all of it), so that what lodra lets through into FLTK is caught where
# FLTK breaks instead of going unseen in the system's uninstrumented build.
#
# The source package comes from the archive and suite that the installed
# libfltk1.3 came from, as apt reports them: a deb-src entry for them goes
# into a private sources list under DIR, updated into a private list folder,
# so the machine's own apt set-up is neither needed nor changed. Run again,
# it reuses what it fetched and built.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
root=$PWD
out=$(realpath -m "${1:-$root/build-fuzz-fltk/fltk}")
lodra_install_missing clang libclang-rt-14-dev dpkg-dev libx11-dev libxext-dev libxft-dev \
  libxinerama-dev libxcursor-dev libxfixes-dev libxrender-dev libfontconfig1-dev libpng-dev \
  libjpeg-dev zlib1g-dev
if [ -f "$out/.built" ]; then
  echo "sanitized FLTK in $out (remove it to build again)" >&2
  exit 0
fi
work=$out.work
mkdir -p "$work"

# The installed version and the archive it came from: the first line of
# `apt-cache policy` below that version's entry that names a URI.
version=$(dpkg-query -W -f='${Version}' libfltk1.3)
read -r uri dist < <(apt-cache policy libfltk1.3 | awk -v v="$version" '
  $0 ~ "^ +(\\*\\*\\* )?" v " " { found = 1; next }
  found && $2 ~ "^[a-z]+://" { print $2, $3; exit }
  found && $0 !~ "^        " { exit }') || true
if [ -z "${uri:-}" ]; then
  echo "sanitized-fltk.sh: apt names no archive for libfltk1.3 $version (apt-get update first)" >&2
  exit 1
fi
suite=${dist%%/*}
component=main
[ "$dist" = "${dist#*/}" ] || component=${dist#*/}
# The signing key of the matching entry of the machine's sources, if any
# names one (deb822 Signed-By or one-line [signed-by=...]).
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sources+=("$f")
done
key=$(awk -v u="${uri%/}" '
  /^[ \t]*$/ { if (hit && k) { print k; exit } hit = 0; k = ""; next }
  /^URIs:/ { for (i = 2; i <= NF; ++i) { x = $i; sub("/$", "", x); if (x == u) hit = 1 } }
  /^Signed-By:/ { k = $2 }
  /^deb / && /signed-by=/ { line = $0; sub(".*signed-by=", "", line); sub("[] ].*", "", line)
                            for (i = 2; i <= NF; ++i) { x = $i; sub("/$", "", x); if (x == u) { print line; exit } } }
  END { if (hit && k) print k }' "${sources[@]}" /dev/null | head -n 1)
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
options=""
[ -z "$key" ] || options="[signed-by=$key] "
echo "deb-src ${options}${uri} ${suite} ${component}" > "$apt/sources.list"
echo "source entry: $(cat "$apt/sources.list")" >&2
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root
  -o Debug::NoLocking=true)
start=$(date +%s)
apt-get -q "${aptopts[@]}" update >&2
src=$work/src
mkdir -p "$src"
if [ -z "$(find "$src" -maxdepth 2 -name Fl.H -path '*/FL/*' -print -quit 2>/dev/null)" ] &&
   ! ls -d "$src"/fltk1.3-*/ >/dev/null 2>&1; then
  (cd "$src" && { apt-get -q "${aptopts[@]}" source "fltk1.3=$version" >&2 ||
                  apt-get -q "${aptopts[@]}" source fltk1.3 >&2; })
fi
tree=$(ls -d "$src"/fltk1.3-*/ | head -n 1)
grep -Eq '^#define[[:space:]]+FL_MINOR_VERSION[[:space:]]+3$' "$tree/FL/Enumerations.H" ||
  { echo "sanitized-fltk.sh: $tree is no FLTK 1.3" >&2; exit 1; }

# FLTK's own CMake build with the features Debian's build has (Xft,
# Xinerama, Xcursor, Xfixes, Xrender, the system's image libraries), shared
# so that each library keeps its dependencies; no OpenGL, Cairo, forms, FLUID
# or test programs, which lodra does not use.
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -g -O1"
CC=clang CXX=clang++ cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_INSTALL_PREFIX="$out" -DOPTION_BUILD_SHARED_LIBS=ON -DOPTION_USE_GL=OFF \
  -DOPTION_CAIRO=OFF -DOPTION_USE_XFT=ON -DOPTION_USE_XINERAMA=ON -DOPTION_USE_XCURSOR=ON \
  -DOPTION_USE_XFIXES=ON -DOPTION_USE_XRENDER=ON -DOPTION_USE_SYSTEM_LIBPNG=ON \
  -DOPTION_USE_SYSTEM_LIBJPEG=ON -DOPTION_USE_SYSTEM_ZLIB=ON -DFLTK_BUILD_TEST=OFF \
  -DFLTK_BUILD_EXAMPLES=OFF -DFLTK_BUILD_FLUID=OFF -DOPTION_BUILD_HTML_DOCUMENTATION=OFF \
  -DOPTION_BUILD_PDF_DOCUMENTATION=OFF >&2
ninja -C "$work/build" -j"${LODRA_FLTK_JOBS:-8}" fltk_SHARED fltk_images_SHARED >&2
mkdir -p "$out/lib" "$out/include"
rm -rf "$out/include/FL"
cp -r "$tree/FL" "$out/include/FL"
cp "$work/build/FL/abi-version.h" "$out/include/FL/" 2>/dev/null || true
for l in fltk fltk_images; do
  so=$(ls "$work/build/lib/lib$l.so."* | sort | tail -n 1)
  cp -P "$work/build/lib/lib$l.so"* "$out/lib/"
  [ -n "$so" ]
done
touch "$out/.built"
echo "sanitized FLTK $version (${uri} ${suite}) in $out, built in $(( $(date +%s) - start )) s" >&2

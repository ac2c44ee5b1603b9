#!/usr/bin/env bash
# Installs what is missing, builds lodra and shows FILE (default: the gallery).
set -euo pipefail
if [ $# -gt 0 ]; then file=$(realpath -- "$1"); else file=examples/gallery.xml; fi
cd "$(dirname "$0")"
. scripts/setup.sh
lodra_install_missing
# A first build made here leaves the tests out (./test.sh adds them).
if [ -f build/build.ninja ]; then lodra_configure build; else lodra_configure build -DLODRA_BUILD_TESTS=OFF; fi
ninja -C build lodra-viewer >&2
exec build/bin/lodra-viewer "$file"

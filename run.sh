#!/usr/bin/env bash
# Installs what is missing, builds lodra and shows FILE (default: the gallery).
set -euo pipefail
if [ $# -gt 0 ]; then file=$(realpath -- "$1"); else file=examples/gallery.xml; fi
cd "$(dirname "$0")"
. scripts/setup.sh
lodra_install_missing
lodra_configure build
ninja -C build lodra-viewer >&2
exec build/bin/lodra-viewer "$file"

#!/usr/bin/env bash
# Makes docs/gallery.png: lodra-preview shows the gallery under Xvfb (or the
# display there is) and writes what its window shows as a PNG.
#   scripts/screenshot.sh [FILE [OUT.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
file=${1:-examples/gallery.xml}
out=${2:-docs/gallery.png}
. scripts/setup.sh
lodra_configure build
ninja -C build lodra-preview >&2
if [ -n "${DISPLAY:-}" ]; then
  build/bin/lodra-preview --screenshot "$out" "$file"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/lodra-preview --screenshot "$out" "$file"
fi
echo "wrote $out" >&2

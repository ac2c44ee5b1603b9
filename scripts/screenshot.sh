#!/usr/bin/env bash
# Makes docs/gallery.png: shows the gallery under Xvfb (or the display there
# is), reads the window back and compresses it to PNG with Python's zlib.
#   scripts/screenshot.sh [FILE [OUT.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
file=${1:-examples/gallery.xml}
out=${2:-docs/gallery.png}
. scripts/setup.sh
lodra_configure build -DLODRA_BUILD_EXAMPLES=ON
ninja -C build lodra-screenshot >&2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ -n "${DISPLAY:-}" ]; then
  build/bin/lodra-screenshot "$file" "$tmp/shot.ppm"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/lodra-screenshot "$file" "$tmp/shot.ppm"
fi
python3 - "$tmp/shot.ppm" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
fields = data.split(maxsplit=4)  # P6, width, height, maxval, pixels
assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM"
w, h, pixels = int(fields[1]), int(fields[2]), fields[4]
rows = b"".join(b"\0" + pixels[y * w * 3:(y + 1) * w * 3] for y in range(h))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
PY
echo "wrote $out" >&2

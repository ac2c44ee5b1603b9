#!/usr/bin/env bash
# Time from a save to the new tree drawn in lodra-preview, for a description
# (default: the gallery). Builds the preview in release mode in build-bench/,
# shows the description under Xvfb (or the display there is), saves it SAVES
# times as an editor does (a new file renamed over it, each with a changed
# window title) and reads when each new tree was drawn from the preview's
# trace (LODRA_PREVIEW_TRACE). Not a test: it asserts no speed.
#   bench/preview.sh [FILE [SAVES]]
set -euo pipefail
cd "$(dirname "$0")/.."
file=$(realpath "${1:-examples/gallery.xml}")
saves=${2:-30}
. scripts/setup.sh
lodra_install_missing xvfb xauth
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$file" "$saves"
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODRA_BUILD_TESTS=OFF >&2
ninja -C build-bench lodra-preview >&2

tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# The files beside the description (the images it names) are linked beside
# its copy.
for beside in "$(dirname "$file")"/*; do ln -s "$beside" "$tmp/"; done
ui=$tmp/ui.xml
cp "$file" "$ui"
: >"$tmp/trace"
LODRA_PREVIEW_TRACE=$tmp/trace build-bench/bin/lodra-preview "$ui" 2>"$tmp/err" &
pid=$!

# lines N: waits until the trace has N lines.
lines() {
  for _ in $(seq 400); do
    [ "$(wc -l <"$tmp/trace")" -ge "$1" ] && return 0
    sleep 0.005
  done
  echo "the preview did not draw save $1; stderr:" >&2
  cat "$tmp/err" >&2
  exit 1
}
field() { sed -n "$1p" "$tmp/trace" | grep -o " $2=[0-9]*" | cut -d= -f2; }

lines 1
sleep 0.5
: >"$tmp/times"
for i in $(seq "$saves"); do
  # The title changes, the tree does not: every save is a new text.
  sed "0,/<window label=\"/s//<window label=\"save $i: /" "$file" >"$tmp/ui.new"
  start=${EPOCHREALTIME/./}
  mv "$tmp/ui.new" "$ui"
  lines $((i + 1))
  n=$((i + 1))
  # Loaded, and without findings: a strip would be drawn too.
  [ "$(sed -n "${n}p" "$tmp/trace" | cut -d' ' -f2,4)" = "loaded strip=none" ] || {
    echo "save $i did not load cleanly:" >&2
    sed -n "${n}p" "$tmp/trace" >&2
    exit 1
  }
  echo "$(($(field $n at) - start)) $(field $n load) $(field $n show)" >>"$tmp/times"
  sleep 0.2
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# median COLUMN: of the saves' microseconds, in milliseconds.
median() { cut -d' ' -f"$1" "$tmp/times" | sort -n | awk '{v[NR]=$1} END {printf "%.1f", v[int((NR+1)/2)]/1000}'; }
range() { cut -d' ' -f"$1" "$tmp/times" | sort -n | awk 'NR==1{a=$1} {b=$1} END {printf "%.1f-%.1f", a/1000, b/1000}'; }
echo "$(basename "$file"), $saves saves (milliseconds, median and range):"
echo "  save to drawn  $(median 1)  ($(range 1))"
echo "  of which load  $(median 2)  ($(range 2))   reading and building the new tree"
echo "  and show       $(median 3)  ($(range 3))   showing it until the server has drawn it"
echo "  the rest is the wait for a burst of changes to settle (20 ms) and the event's way in"

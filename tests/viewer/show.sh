#!/usr/bin/env bash
# The viewer shows real windows: start it, find its window, check what a
# person would see, close it with Escape and check the exit status.
set -u
viewer=$1
data=$2
artifacts=$3
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no display or no xdotool: skipped"
  exit 77
fi
mkdir -p "$artifacts"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/window.sh"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# show FILE: starts the viewer on FILE and sets $pid and $wid (the window).
show() {
  "$viewer" "$1" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  wid=$(window_of "$pid" 300)
  [ -n "$wid" ] || fail "$1: no window appeared"
}

# close: presses Escape in the window and waits for the viewer's status.
close() {
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" Escape 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "viewer still running after Escape"
    kill "$pid"
  fi
  wait "$pid"
  status=$?
}

geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }

# A window root is shown itself, with its title and size.
show "$data/window-root.xml"
if [ -n "$wid" ]; then
  [ "$(xdotool getwindowname "$wid")" = "lodra window" ] || fail "window-root: title '$(xdotool getwindowname "$wid")'"
  [ "$(geometry)" = "220x140" ] || fail "window-root: geometry $(geometry)"
  close
  [ "$status" = 0 ] || fail "window-root: status $status"
  [ -s "$tmp/err" ] && fail "window-root: stderr $(cat "$tmp/err")"
fi

# A root that is not a window gets a wrapping window large enough to show it;
# problems are reported and what was built is shown all the same.
show "$data/group-root.xml"
if [ -n "$wid" ]; then
  [ "$(geometry)" = "130x90" ] || fail "group-root: geometry $(geometry)"
  close
  [ "$status" = 0 ] || fail "group-root: status $status"
  [ "$(cat "$tmp/err")" = '3: "nope" is not valid widget name' ] || fail "group-root: stderr '$(cat "$tmp/err")'"
fi

# Sizes and positions beyond X's range: a window of 65536 pixels or more
# never showed, and the wrapper's size overflowed for a root near 2^31.
for doc in "<window w='70000' h='65536'><button w='100' h='30' label='b'/></window>" \
  "<button x='2147483647' y='2147483647' w='2147483647' h='2147483647' label='b'/>"; do
  printf '%s\n' "$doc" >"$tmp/huge.xml"
  show "$tmp/huge.xml"
  if [ -n "$wid" ]; then
    [ "$(geometry)" = "32767x32767" ] || fail "$doc: geometry $(geometry)"
    close
    [ "$status" = 0 ] || fail "$doc: status $status"
  fi
done
# A root placed at the far end of int gets a wrapper as wide as the window
# system allows, not the 1-pixel one an overflowing sum would give.
printf '<button x="2147483647" y="10" w="100" h="20" label="far"/>' >"$tmp/far.xml"
show "$tmp/far.xml"
if [ -n "$wid" ]; then
  size=$(geometry)
  [ "${size%x*}" -gt 1 ] && [ "${size#*x}" = 30 ] || fail "far root: geometry $size"
  close
  [ "$status" = 0 ] || fail "far root: status $status"
  [ -s "$tmp/err" ] && fail "far root: stderr $(cat "$tmp/err")"
fi

[ $failures -eq 0 ] && echo "all viewer windows behaved"
exit $((failures > 0))

#!/usr/bin/env bash
# The live-reload example as a designer uses it: type a name, move the slider,
# then save the description with a new button label (the same tree: the
# window is the same one and keeps the name), then with one more element (the
# tree is built again: the name is still there and Greet still prints it).
#   live.sh LODRA-LIVE EXAMPLES
set -u
work=$(mktemp -d)
cp "$2/live.xml" "$work/live.xml"
printf '#!/bin/sh\nexec "%s" "%s"\n' "$1" "$work/live.xml" >"$work/run"
chmod +x "$work/run"
. "$(dirname "$0")/driving.sh" "$work/run"
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp" "$work"' EXIT

# save SED: the description changed by SED, renamed over it as editors save.
save() { sed "$1" "$work/live.xml" >"$work/live.new" && mv "$work/live.new" "$work/live.xml"; sleep 0.4; }

click 150 62                           # the name
xdotool type --delay 20 "Ada" 2>/dev/null
keys Tab Right Right                   # the slider: two steps
click 60 195                           # Greet
said 1
save 's/label="Greet"/label="Say hello"/'
[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" = "$wid" ] ||
  { echo "FAIL the window was replaced by a change of a label"; exit 1; }
click 60 195
said 2
save 's|<button label="Quit"|<button label="Clear" x="120" y="180" w="100" h="30"/>\n  &|'
wid=$(window_of "$pid" 300)
click 60 195
said 3
click 280 195                          # Quit
ended
want='Hello, Ada!!
Hello, Ada!!
Hello, Ada!!'
if [ "$status" = 0 ] && [ "$(cat "$tmp/out")" = "$want" ] && grep -q "rebuilt" "$tmp/err" &&
  [ "$(grep -vc rebuilt "$tmp/err")" = 0 ]; then
  echo "ok   live example"
  exit 0
fi
echo "FAIL status $status; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

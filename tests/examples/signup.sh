#!/usr/bin/env bash
# The README's walk-through program as a person uses it, in German: the
# window's title comes from the catalogue the build compiled; Enter presses
# Send, which says nothing until the led lights (a name and an address with
# an @); Ctrl+Q quits. What Send printed is read on standard output.
set -u
export LANG=C.UTF-8 LANGUAGE=de
. "$(dirname "$0")/driving.sh" "$1"

title=$(xdotool getwindowname "$wid" 2>/dev/null)
click 150 52                           # the name
xdotool type --delay 20 "Ada" 2>/dev/null
keys Return                            # Send, with no address yet: nothing
click 150 87                           # the address
xdotool type --delay 20 "ada@example.org" 2>/dev/null
keys Return                            # Send, now that the led is lit
said 1
keys ctrl+q                            # File > Quit
ended
if [ "$status" = 0 ] && [ "$title" = "Anmelden" ] &&
  [ "$(cat "$tmp/out")" = "Ada <ada@example.org>" ] && [ ! -s "$tmp/err" ]; then
  echo "ok   signup example"
  exit 0
fi
echo "FAIL status $status, title \"$title\"; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

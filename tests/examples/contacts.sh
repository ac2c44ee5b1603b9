#!/usr/bin/env bash
# The contact-book example as a person uses it from the keyboard: Ctrl+N adds
# a contact and picks it (its name goes into the form), Enter presses OK
# (which prints the contact), Ctrl+Q quits; what the callbacks printed is read
# on standard output.
set -u
. "$(dirname "$0")/driving.sh" "$1"

xdotool mousemove --window "$wid" 5 120   # keys go where the pointer is (no window manager)
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 0.2
keys ctrl+n                            # File > New contact: a line picked
keys Return                            # OK, the return button
said 1
keys ctrl+q                            # File > Quit
ended
if [ "$status" = 0 ] && [ "$(cat "$tmp/out")" = "New contact <>" ] && [ ! -s "$tmp/err" ]; then
  echo "ok   contacts example"
  exit 0
fi
echo "FAIL status $status; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

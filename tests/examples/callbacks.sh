#!/usr/bin/env bash
# The callbacks example as a person uses it: type a name and press Enter,
# click Greet, pick File > Clear and File > Quit, and read what each callback
# said on standard output.
set -u
. "$(dirname "$0")/driving.sh" "$1"

# pick Y: opens File, waits for its menu window, and clicks the entry at Y.
pick() {
  click 20 12
  popped
  click 20 "$1"
}

click 150 57                       # into the input
xdotool type --delay 20 "Ada" 2>/dev/null
xdotool key Return 2>/dev/null
said 1
click 130 92                       # Greet
said 2
pick 36                            # File > Clear, the first entry
said 3
click 130 92                       # Greet with the input empty
said 4
pick 56                            # File > Quit, below the divider
ended
want=$'Hello, Ada!\nHello, Ada!\ncleared\nHello, stranger!\nbye'
if [ "$status" = 0 ] && [ "$(cat "$tmp/out")" = "$want" ] && [ ! -s "$tmp/err" ]; then
  echo "ok   callbacks example"
  exit 0
fi
echo "FAIL status $status; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

#!/usr/bin/env bash
# The form example as a person uses it: type a name and press Enter (the
# input's callback, called on Enter), type an e-mail address, choose a size
# from the choice, tick a check button, move the slider with the keyboard,
# click Send, pick File > Send and File > Quit, and read what the callbacks
# printed on standard output.
set -u
. "$(dirname "$0")/driving.sh" "$1"

click 150 52                           # the name
xdotool type --delay 20 "Ada" 2>/dev/null
keys Return                            # its callback runs on Enter
said 1
click 150 82                           # the e-mail address
xdotool type --delay 20 "ada@example.org" 2>/dev/null
click 150 112                          # the choice pops up at Medium
popped
keys Down Return                       # Large
click 120 142                          # Gift wrap, which takes the focus
keys Tab Tab Right Right               # past Express to the slider: two steps
click 140 217                          # Send
said 2
click 20 12                            # File > Send, the first entry
popped
click 20 36
said 3
click 20 12                            # File > Quit, below the divider
popped
click 20 56
ended
full='name=Ada email=ada@example.org size=Large gift=yes express=no amount=0.02'
want="name=Ada email= size=Medium gift=no express=no amount=0
$full
$full"
if [ "$status" = 0 ] && [ "$(cat "$tmp/out")" = "$want" ] && [ ! -s "$tmp/err" ]; then
  echo "ok   form example"
  exit 0
fi
echo "FAIL status $status; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

#!/usr/bin/env bash
# The form example as a person uses it: type a name and press Enter (the
# input's callback, called on Enter), type an e-mail address, choose a size
# from the choice, tick a check button, move the slider with the keyboard,
# click Send, pick File > Send and File > Quit, and read what the callbacks
# printed on standard output.
set -u
program=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no display or no xdotool: skipped"
  exit 77
fi
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

"$program" >"$tmp/out" 2>"$tmp/err" &
pid=$!
wid=
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL no window appeared"; cat "$tmp/err"; exit 1; }

# click X Y: at a point of the window (in the description's coordinates).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.1; }
keys() { xdotool key --delay 50 "$@" 2>/dev/null; sleep 0.1; }
# said N: waits until the program has written N lines.
said() {
  for _ in $(seq 100); do
    [ "$(wc -l <"$tmp/out")" -ge "$1" ] && return 0
    sleep 0.05
  done
  echo "FAIL waited for line $1; it said:"; cat "$tmp/out"; cat "$tmp/err"; exit 1
}
# popped: waits for a menu window of the program's.
popped() {
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ] && break
    sleep 0.05
  done
  sleep 0.1
}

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
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL still running after File > Quit; it said:"
  cat "$tmp/out"
  exit 1
fi
wait "$pid"
status=$?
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

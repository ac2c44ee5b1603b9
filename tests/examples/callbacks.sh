#!/usr/bin/env bash
# The callbacks example as a person uses it: type a name and press Enter,
# click Greet, pick File > Clear and File > Quit, and read what each callback
# said on standard output.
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
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; }
# pick N: opens File and picks its Nth entry below the bar (Clear 1, Quit 3, after the divider).
pick() {
  click 20 12
  local y=$((25 + 11 + ($1 - 1) * 10))
  xdotool mousemove --window "$wid" 20 "$y" click 1
  sleep 0.3
}

click 150 57                       # into the input
xdotool type --delay 20 "Ada" 2>/dev/null
xdotool key Return 2>/dev/null
sleep 0.3
click 130 92                       # Greet
pick 1                             # File > Clear
click 130 92                       # Greet with the input empty
pick 3                             # File > Quit
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL still running after File > Quit; it said:"
  cat "$tmp/out"
  exit 1
fi
wait "$pid"
status=$?
want=$'Hello, Ada!\nHello, Ada!\ncleared\nHello, stranger!\nbye'
if [ "$status" = 0 ] && [ "$(cat "$tmp/out")" = "$want" ] && [ ! -s "$tmp/err" ]; then
  echo "ok   callbacks example"
  exit 0
fi
echo "FAIL status $status; stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
exit 1

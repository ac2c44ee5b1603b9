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
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
# said N: waits until the program has written N lines.
said() {
  for _ in $(seq 100); do
    [ "$(wc -l <"$tmp/out")" -ge "$1" ] && return 0
    sleep 0.05
  done
  echo "FAIL waited for line $1; it said:"; cat "$tmp/out"; exit 1
}
# pick Y: opens File, waits for its menu window, and clicks the entry at Y.
pick() {
  click 20 12
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ] && break
    sleep 0.05
  done
  sleep 0.1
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

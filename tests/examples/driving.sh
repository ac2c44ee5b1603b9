# Sourced by the example tests with the program as $1: skips without a display
# or xdotool, starts the program with its output in $tmp/out and $tmp/err,
# waits for its window ($wid, of process $pid) and gives the steps a person
# takes in it.
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no display or no xdotool: skipped"
  exit 77
fi
. "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

"$1" >"$tmp/out" 2>"$tmp/err" &
pid=$!
wid=$(window_of "$pid" 300)
[ -n "$wid" ] || { echo "FAIL no window appeared (status of the program: $(kill -0 "$pid" 2>/dev/null && echo running || echo ended))"; cat "$tmp/err"; exit 1; }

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
# ended: waits for the program to end after File > Quit; sets $status.
ended() {
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL still running after File > Quit; it said:"
    cat "$tmp/out"
    exit 1
  fi
  wait "$pid"
  status=$?
}

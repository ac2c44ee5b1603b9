#!/usr/bin/env bash
# Shows each hostile document in the viewer, closes its window with Escape
# once it is up (after half a second on screen), and prints the viewer's
# status, wall time, peak memory and error lines; with CHECK (lodra-check)
# also the time and peak memory of loading it without a display. Needs a
# display (run it under xvfb-run) and xdotool.
#   fuzz/measure.sh VIEWER DIR [CHECK]     (DIR from fuzz/hostile-docs.sh)
# A document that yields no root ends at once with status 1 and no window.
set -u
viewer=$1
dir=$2
check=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%-24s %6s %9s %10s %9s %10s  %s\n' document status seconds peak_kB check_s check_kB \
  "first error lines"
for doc in "$dir"/*.xml; do
  name=$(basename "$doc" .xml)
  [ "$name" = secret ] && continue
  /usr/bin/time -f '%e %M' -o "$tmp/time" "$viewer" "$doc" 2>"$tmp/err" >/dev/null &
  timer=$!
  # The viewer is the child of time(1); wait for its window, then close it.
  for _ in $(seq 600); do
    pid=$(pgrep -P "$timer" 2>/dev/null | head -1)
    [ -n "$pid" ] && break
    kill -0 "$timer" 2>/dev/null || break
    sleep 0.05
  done
  status=
  while kill -0 "$timer" 2>/dev/null; do
    win=$(xdotool search --onlyvisible --pid "${pid:-0}" 2>/dev/null | head -1)
    if [ -n "$win" ]; then
      sleep 0.5  # let it draw
      xdotool key --window "$win" Escape 2>/dev/null
    fi
    sleep 0.1
  done
  wait "$timer"
  status=$?
  read -r secs peak < <(tail -1 "$tmp/time") || { secs=?; peak=?; }
  csecs=-
  cpeak=-
  if [ -n "$check" ]; then
    /usr/bin/time -f '%e %M' -o "$tmp/ctime" "$check" "$doc" >/dev/null 2>&1
    read -r csecs cpeak < <(tail -1 "$tmp/ctime") || { csecs=?; cpeak=?; }
  fi
  errors=$(grep -v '^Command exited' "$tmp/err" | head -3 | cut -c1-80 | paste -sd'|')
  printf '%-24s %6s %9s %10s %9s %10s  %s\n' "$name" "$status" "$secs" "$peak" "$csecs" "$cpeak" \
    "$errors"
done

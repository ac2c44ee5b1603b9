#!/usr/bin/env bash
# Image files that crashed or stalled FLTK 1.3.8's readers, named by a
# description: each tool refuses each of them within a second. lodra-check
# and lodra-preview say so in one finding line, the viewer shows the window
# without the image; none crashes. A pipe, a device and a folder are refused
# without blocking. With no display, only lodra-check runs.
#   hostile.sh LODRA-CHECK LODRA-VIEWER LODRA-PREVIEW WRITE-HOSTILE
set -u
check=$1
viewer=$2
preview=$3
writer=$4
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
display=
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  display=1
  . "$(dirname "$0")/../support/window.sh"
fi

mkdir "$tmp/images"
"$writer" "$tmp/images" >"$tmp/names" || { echo "FAIL cannot write the images"; exit 1; }
mkfifo "$tmp/images/pipe.png"
# A writer that holds the pipe open and never writes: a blocking read waits for ever.
sleep 600 >"$tmp/images/pipe.png" &
pids+=($!)
mkdir "$tmp/images/folder.png"
ln -s /dev/zero "$tmp/images/zero.png"
printf '%s\n' pipe.png folder.png zero.png >>"$tmp/names"

now() { date +%s%N; }
# Milliseconds since $1.
since() { echo $((($(now) - $1) / 1000000)); }
# A sanitizer build is slower by a few times; the bound stays well below the
# stalls (seconds to minutes) the files caused.
bound=1000
[ -n "${ASAN_OPTIONS:-}" ] && bound=5000

while read -r name; do
  doc="$tmp/$name.xml"
  printf '<window w="120" h="60"><button w="40" h="40" image_file="images/%s"/></window>\n' \
    "$name" >"$doc"
  start=$(now)
  timeout 20 env -u DISPLAY "$check" "$doc" >"$tmp/out" 2>&1
  status=$?
  took=$(since "$start")
  [ "$status" = 1 ] || fail "check $name: status $status: $(head -c 300 "$tmp/out")"
  [ "$(wc -l <"$tmp/out")" = 1 ] || fail "check $name: $(cat "$tmp/out")"
  grep -q "for 'image_file' cannot be used" "$tmp/out" || fail "check $name: $(cat "$tmp/out")"
  [ "$took" -lt "$bound" ] || fail "check $name: $took ms"
  [ -n "$display" ] || continue

  # An X server resets when its last client leaves and refuses the clients
  # that connect meanwhile: such a start is made again.
  for _ in 1 2 3; do
    start=$(now)
    timeout 20 "$preview" --screenshot "$tmp/shot.png" "$doc" >"$tmp/out" 2>"$tmp/err"
    status=$?
    took=$(since "$start")
    grep -q "cannot open the display" "$tmp/err" || break
  done
  [ "$status" = 1 ] || fail "preview $name: status $status: $(head -c 300 "$tmp/err")"
  [ "$(wc -l <"$tmp/err")" = 1 ] && grep -q "for 'image_file' cannot be used" "$tmp/err" ||
    fail "preview $name: $(cat "$tmp/err")"
  [ -s "$tmp/shot.png" ] || fail "preview $name: no screenshot"
  [ "$took" -lt $((bound + 2000)) ] || fail "preview $name: $took ms"

  for _ in 1 2 3; do
    start=$(now)
    "$viewer" "$doc" >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    wid=$(window_of "$pid" 200)
    took=$(since "$start")
    [ -z "$wid" ] && grep -q "Can't open display" "$tmp/err" || break
    wait "$pid"
  done
  if [ -z "$wid" ]; then
    fail "viewer $name: no window: $(cat "$tmp/err")"
    kill "$pid" 2>/dev/null
    wait "$pid"
    continue
  fi
  [ "$took" -lt $((bound + 2000)) ] || fail "viewer $name: window after $took ms"
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" Escape 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { fail "viewer $name: still running"; kill "$pid"; }
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || fail "viewer $name: status $status: $(head -c 300 "$tmp/err")"
  [ -s "$tmp/err" ] && fail "viewer $name: stderr $(head -c 300 "$tmp/err")"
done <"$tmp/names"

[ "$failures" = 0 ] && echo "all hostile images refused" || echo "$failures failures"
[ "$failures" = 0 ]

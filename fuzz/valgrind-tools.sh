#!/usr/bin/env bash
# Runs the tools as a user does under valgrind's memcheck and fails on any
# invalid access, read of an uninitialised value or leak (the sanitizers of
# ./test.sh see no uninitialised reads): lodra-check in each of its modes over
# the test descriptions, the broken ones and the examples, and, when there is
# a display and xdotool, lodra-viewer showing the gallery and a description
# with errors, closed with Escape. The X and font libraries' caches are not
# counted (valgrind-x.supp).
#   fuzz/valgrind-tools.sh LODRA_CHECK LODRA_VIEWER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/..
check=$1
viewer=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$root/tests/support/window.sh"
failures=0
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full "--show-leak-kinds=definite,indirect"
  "--errors-for-leak-kinds=definite,indirect" --track-origins=yes
  --suppressions="$here/valgrind-x.supp" --log-file="$tmp/log")
# verdict WHAT STATUS: fails when valgrind found something.
verdict() {
  if [ "$2" = 99 ] || [ -s "$tmp/log" ]; then
    echo "FAIL $1 (status $2):"
    cat "$tmp/log"
    failures=$((failures + 1))
  fi
}

files=("$root"/tests/data/*.xml "$root"/tests/data/check/*.xml "$root"/tests/data/check/broken/*.xml
  "$root"/tests/data/images/images.xml "$root"/examples/*.xml)
printf 'quit\nshow\n' >"$tmp/names"
for mode in "" --tree "--callbacks-from $tmp/names" --strings --callbacks; do
  # shellcheck disable=SC2086  # the mode is split into its words
  "${memcheck[@]}" "$check" $mode "${files[@]}" >/dev/null 2>&1
  verdict "lodra-check ${mode:-(findings)}" $?
done
for mode in --tags --schema; do
  "${memcheck[@]}" "$check" $mode >/dev/null 2>&1
  verdict "lodra-check $mode" $?
done

if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  for file in "$root/examples/gallery.xml" "$root/tests/data/check/broken/nesting.xml"; do
    # An X server resets when its last client leaves and refuses the clients
    # that connect meanwhile: such a start is made again.
    for _ in 1 2 3; do
      "${memcheck[@]}" "$viewer" "$file" >/dev/null 2>"$tmp/err" &
      pid=$!
      wid=$(window_of "$pid" 600)
      [ -z "$wid" ] && grep -q "Can't open display" "$tmp/err" || break
      wait "$pid"
      : >"$tmp/log"
    done
    if [ -z "$wid" ]; then
      echo "FAIL lodra-viewer $file: no window appeared"
      failures=$((failures + 1))
      kill "$pid" 2>/dev/null
      wait "$pid"
      echo "status $?, standard error:"
      cat "$tmp/err" "$tmp/log"
      continue
    fi
    # Drawn once valgrind has let the first expose through.
    sleep 1
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key --window "$wid" Escape 2>/dev/null
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL lodra-viewer $file: still running after Escape"
      failures=$((failures + 1))
      kill "$pid"
    fi
    wait "$pid"
    verdict "lodra-viewer $file" $?
  done
else
  echo "no display or no xdotool: the viewer is not run"
fi
[ "$failures" = 0 ] && echo "valgrind: the tools make no invalid access, uninitialised read or leak"
exit $((failures > 0))

#!/usr/bin/env bash
# The findings of lodra-check, file by file: each description in broken/ must
# give exactly the lines of its .expected file and the status 1; every
# description meant to be clean (the examples, the clean test data) none.
set -u
check=$1
data=$2
source=$3
unset DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

for xml in "$data"/broken/*.xml; do
  name=$(basename "$xml" .xml)
  (cd "$data/broken" && "$check" "$name.xml" >"$tmp/out" 2>"$tmp/err")
  status=$?
  if [ "$status" = 1 ] && [ ! -s "$tmp/err" ] && cmp -s "$tmp/out" "$data/broken/$name.expected"; then
    echo "ok   $name"
  else
    echo "FAIL $name: status $status (want 1)"
    diff -u "$data/broken/$name.expected" "$tmp/out" | sed 's/^/  /'
    sed 's/^/  stderr /' "$tmp/err"
    failures=$((failures + 1))
  fi
done

# custom-widget.xml and signup.xml use a tag of their programs' own, which
# only those programs and the plugin lodra-led know (the tests of plugins and
# the examples' builds check them with it).
for xml in "$source"/examples/*.xml "$data"/headless.xml "$data"/qualified.xml "$data"/schema-located.xml \
  "$source"/tests/data/window-root.xml "$source"/tests/data/images/images.xml \
  "$source"/tests/data/i18n/*.xml; do
  case $(basename "$xml") in custom-widget.xml | signup.xml) continue ;; esac
  "$check" "$xml" >"$tmp/out" 2>&1
  status=$?
  if [ "$status" = 0 ] && [ ! -s "$tmp/out" ]; then
    echo "ok   clean $(basename "$xml")"
  else
    echo "FAIL clean $xml: status $status"
    sed 's/^/  /' "$tmp/out"
    failures=$((failures + 1))
  fi
done

exit $((failures > 0))

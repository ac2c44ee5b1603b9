#!/usr/bin/env bash
# The viewer as a process, in the cases that open no window.
set -u
viewer=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect NAME STATUS STDOUT STDERR -- ARGS...: runs the viewer and compares.
# shellcheck source=../support/expect.sh
. "$(dirname "$0")/../support/expect.sh"
expect_prefix=("$viewer")

expect usage 0 "Usage: $viewer file_name.xml" "" --
expect missing-file 1 "" $'1: no element found\nno root widget found\n' -- "$tmp/none.xml"
expect unregistered-root 1 "" $'2: "nothing" is not valid widget name\nno root widget found\n' -- "$data/unregistered.xml"
expect xml-error-before-root 1 "" $'1: not well-formed (invalid token)\nno root widget found\n' -- "$data/not-well-formed.xml"

# libjpeg is opened when a JPEG is met, not at every start. Without a display
# the viewer loads the description (decoding its images) and then fails to
# open the window; the dynamic loader lists every library it opens.
libraries() {
  printf '<window w="40" h="40"><button w="20" h="20"%s/></window>\n' "$1" >"$tmp/image.xml"
  env -u DISPLAY LD_DEBUG=files "$viewer" "$tmp/image.xml" 2>&1 </dev/null | grep -c 'file=libjpeg'
}
got=$(libraries "")
if [ "$got" = 0 ]; then echo "ok   no-jpeg-no-libjpeg"; else
  echo "FAIL no-jpeg-no-libjpeg: libjpeg opened without a JPEG"; failures=$((failures + 1)); fi
got=$(libraries " image_file=\"$data/images/small.jpg\"")
if [ "$got" != 0 ]; then echo "ok   jpeg-opens-libjpeg"; else
  echo "FAIL jpeg-opens-libjpeg: no libjpeg for a JPEG"; failures=$((failures + 1)); fi

exit $((failures > 0))

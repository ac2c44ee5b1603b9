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

exit $((failures > 0))

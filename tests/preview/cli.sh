#!/usr/bin/env bash
# lodra-preview's command line, in the cases that open no window.
#   cli.sh LODRA-PREVIEW VERSION
set -u
preview=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect NAME STATUS STDOUT-FIRST-LINE STDERR-FIRST-LINE -- ARGS...
# shellcheck source=../support/expect.sh
. "$(dirname "$0")/../support/expect.sh"
expect_prefix=(env -u DISPLAY "$preview")
expect_compare=first

usage='usage: lodra-preview [--plugin LIB]... [--screenshot PNG]'
expect help 0 "$usage" "" -- --help
expect version 0 "lodra-preview $version" "" -- --version
expect no-file 2 "" "lodra-preview: no FILE given" --
expect unknown-option 2 "" "lodra-preview: unknown option --language" -- --language de a.xml
expect lang-without-domain 2 "" "lodra-preview: --lang and --localedir need --domain" -- --lang de a.xml
expect localedir-without-domain 2 "" "lodra-preview: --lang and --localedir need --domain" -- a.xml --localedir po
expect domain-without-name 2 "" "lodra-preview: --domain needs a value" -- a.xml --domain
expect empty-lang 2 "" "lodra-preview: --lang needs a value" -- --lang "" --domain d a.xml
expect empty-lang-joined 2 "" "lodra-preview: --lang needs a value" -- --lang= --domain=d a.xml
expect joined-values 1 "" "lodra-preview: cannot open the display" -- --lang=de --domain=d --localedir=po a.xml
expect two-files 2 "" "lodra-preview: one FILE only" -- a.xml b.xml
expect screenshot-without-name 2 "" "lodra-preview: --screenshot needs a file name" -- a.xml --screenshot
# After "--" a name that starts with a dash is a file; without a display the
# preview says so and ends with 1.
expect dash-file 1 "" "lodra-preview: cannot open the display" -- -- --help
exit $((failures > 0))

#!/usr/bin/env bash
# The manual pages of the tools: clean under mandoc's linter and groff's
# warnings, naming the version the tools print, and describing every option
# that lodra-check --help, lodra-preview --help and lodra-import --help list.
#   manuals.sh MAN_DIR LODRA_CHECK LODRA_PREVIEW LODRA_IMPORT
set -u
dir=$1
check=$2
preview=$3
import=$4
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

version=$("$check" --version | sed 's/^lodra-check //')
for page in lodra-viewer lodra-check lodra-preview lodra-import; do
  file=$dir/$page.1
  [ -f "$file" ] || { fail "no $file"; continue; }
  before=$failures
  lint=$(mandoc -T lint -W warning "$file" 2>&1)
  [ $? -eq 0 ] && [ -z "$lint" ] || fail "$page: mandoc -T lint: $lint"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: man --warnings: $warnings"
  head -1 "$file" | grep -q "\"lodra $version\"" || fail "$page: not version $version: $(head -1 "$file")"
  [ "$failures" = "$before" ] && echo "ok   $page"
done

# Every long option of each tool's usage is described in its manual, under
# a heading of its own as man shows it (not run into the text above it).
for tool in "$check" "$preview" "$import"; do
  page=$(basename "$tool")
  shown=$(MANWIDTH=80 man -l "$dir/$page.1" 2>/dev/null)
  for option in $("$tool" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "\\\\-\\\\-${option#--}" "$dir/$page.1" || fail "$page.1 does not describe $option"
    grep -Eq -- "^ {7}(-[a-z], )?$option( |\$)" <<<"$shown" || fail "$page.1: $option has no heading"
  done
done
exit $((failures > 0))

# shellcheck shell=bash disable=SC2154 # $tmp and $failures are the sourcing script's
# The process tests' runner, sourced by them (bash). A script sets $tmp (a
# folder of its own) and $failures (0) first, and ends with
# `exit $((failures > 0))`.
#
# expect NAME STATUS STDOUT STDERR [--] COMMAND...
#   runs COMMAND with no input, after the words of the array expect_prefix
#   and in the folder expect_dir when they are set, and compares its status
#   and outputs with STATUS, STDOUT and STDERR; prints "ok   NAME", or
#   "FAIL NAME" with the differences and counts a failure. How the outputs
#   compare is expect_compare:
#     bytes  byte for byte (the default)
#     text   as "$(...)" reads them: newlines at their ends aside
#     first  their first lines alone

expect_prefix=()
expect_dir=
expect_compare=bytes

expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 4
  if [ "${1-}" = -- ]; then shift; fi
  (if [ -n "$expect_dir" ]; then cd "$expect_dir" || exit 125; fi
    ${expect_prefix[@]+"${expect_prefix[@]}"} "$@" >"$tmp/out" 2>"$tmp/err" </dev/null)
  local got=$? stream
  printf '%s' "$out" >"$tmp/out.want"
  printf '%s' "$err" >"$tmp/err.want"
  for stream in out err out.want err.want; do
    case $expect_compare in
      text) printf '%s' "$(cat "$tmp/$stream")" >"$tmp/$stream.compared" ;;
      first) head -n 1 "$tmp/$stream" | tr -d '\n' >"$tmp/$stream.compared" ;;
      *) cp "$tmp/$stream" "$tmp/$stream.compared" ;;
    esac
  done
  if [ "$got" != "$status" ] || ! cmp -s "$tmp/out.compared" "$tmp/out.want.compared" ||
    ! cmp -s "$tmp/err.compared" "$tmp/err.want.compared"; then
    echo "FAIL $name: status $got (want $status)"
    diff -u --label want --label got "$tmp/out.want.compared" "$tmp/out.compared" | sed 's/^/  stdout /'
    diff -u --label want --label got "$tmp/err.want.compared" "$tmp/err.compared" | sed 's/^/  stderr /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

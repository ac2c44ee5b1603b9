#!/usr/bin/env bash
# Runs loads that end in every way under valgrind's memcheck and fails on any
# invalid access or leak: well-formed documents, unregistered names, XML
# errors inside open containers and menus, nested windows, menus, entities,
# a document cut off 1000 levels deep, callbacks, and the inputs of past
# findings. Every input is also reloaded into the same document and deleted,
# and loaded as programs do: every callback bound and run, the root in a
# group of the program's that is deleted first, and a released tree whose
# callbacks run after the document is gone (that is what the replay does).
#   fuzz/valgrind.sh [REPLAY_BINARY]   (default: build/bin/lodra_fuzz_replay)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
replay=${1:-$here/../build/bin/lodra_fuzz_replay}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

{
  for _ in $(seq 1000); do printf '<group>'; done
  printf '<button id="deep"/>'
} >"$tmp/cut-off-deep.xml"
printf '<window>\n<menuBar>\n<itemGroup>\n<item label="x">\n</window>\n' >"$tmp/error-in-menu-bar.xml"
printf '<group>\n<nope><button/></nope>\n<button id="b"/>\n</group>\n' >"$tmp/unregistered.xml"
# Images read from files are shared and given back with their widgets.
images=$here/../tests/data/images
printf '<group>\n<widget image_file="%s"/>\n<widget image_file="%s" widget.image_file="%s"/>\n</group>\n' \
  "$images/blue.png" "$images/blue.png" "$images/green.xpm" >"$tmp/images.xml"

valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect "$replay" \
  "$here/corpus/all-tags.xml" "$here/corpus/windows-nested.xml" "$here/corpus/menus-deep.xml" \
  "$here/corpus/error-in-menu.xml" "$here/corpus/entities.xml" "$here/corpus/bom-unknown.xml" \
  "$here/corpus/leaf-root.xml" "$here/corpus/resizable.xml" "$here/corpus/callbacks.xml" "$here/corpus/more-tags.xml" "$here/corpus/item-tags.xml" \
  "$here"/corpus/regress-*.xml \
  "$tmp"/*.xml >"$tmp/out"
echo "valgrind: no invalid access, no leak ($(tail -1 "$tmp/out"))"

#!/usr/bin/env bash
# lodra-check as a process. DISPLAY is unset for every run: checking a
# description must never need a display.
set -u
check=$1     # the installed program: the real vocabulary
testtags=$2  # the same program linked with the test tags
data=$3
source=$4
unset DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect NAME STATUS STDOUT STDERR PROGRAM ARGS...: runs from $data and compares.
# shellcheck source=../support/expect.sh
. "$(dirname "$0")/../support/expect.sh"
expect_dir=$data

usage=$("$check" --help)$'\n'

# Usage errors: status 2, the usage on standard error, nothing on standard output.
expect no-file 2 "" "$usage" "$check"
expect unknown-option 2 "" $'lodra-check: unknown option --trees\n'"$usage" "$check" --trees clean.xml
expect tags-with-file 2 "" $'lodra-check: --tags takes no file\n'"$usage" "$check" --tags clean.xml
expect help 0 "$usage" "" "$check" -h
# The version is the project's, wherever it stands on the command line.
version=$(sed -n 's/^project(lodra VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
expect version 0 "lodra-check $version"$'\n' "" "$check" --tree --version clean.xml

expect clean 0 "" "" "$testtags" clean.xml

# Findings file by file, in the order of their places; a file that cannot be
# read is told on standard error, the others are checked all the same, and
# the status is 2.
expect several-files 2 'problems.xml:2:4: error: "nope" is not valid widget name
problems.xml:6:4: error: "Tbox" is not valid widget name; did you mean '"'tbox'"'?
problems.xml:8:1: error: junk after document element
unregistered-root.xml:2:2: error: "nothing" is not valid widget name
unregistered-root.xml:2:2: error: no root widget found
empty.xml:1:1: error: no element found
empty.xml:1:1: error: no root widget found
' 'lodra-check: missing.xml: cannot open: No such file or directory
lodra-check: .: is a directory
' "$testtags" clean.xml problems.xml missing.xml . unregistered-root.xml empty.xml
expect findings-only 1 'problems.xml:2:4: error: "nope" is not valid widget name
problems.xml:6:4: error: "Tbox" is not valid widget name; did you mean '"'tbox'"'?
problems.xml:8:1: error: junk after document element
' "" "$testtags" clean.xml problems.xml

# A name that starts with a dash is a file after "--".
expect double-dash 2 "" $'lodra-check: -x.xml: cannot open: No such file or directory\n' "$testtags" -- -x.xml

# "-" is standard input, shown as <stdin>.
expect stdin 1 '<stdin>:2:4: error: "nope" is not valid widget name
<stdin>:6:4: error: "Tbox" is not valid widget name; did you mean '"'tbox'"'?
<stdin>:8:1: error: junk after document element
' "" sh -c 'cat "$0" | "$1" -' problems.xml "$testtags"
expect stdin-clean 0 "" "" sh -c '"$1" - <"$0"' clean.xml "$testtags"

expect schema-with-file 2 "" $'lodra-check: --schema takes no file\n'"$usage" "$check" --schema clean.xml
# With the program's callback names, a name it lacks is an error; blanks
# around the names and empty lines do not count.
printf '  onOk \r\n\nonQuit\n' >"$tmp/names"
expect callbacks 1 'callbacks.xml:3:24: error: the program defines no callback named "onCancel"
callbacks.xml:4:24: error: the program defines no callback named "onOK"; did you mean '"'onOk'"'?
' "" "$testtags" --callbacks-from "$tmp/names" callbacks.xml
expect callbacks-not-told 0 "" "" "$testtags" callbacks.xml
expect callbacks-unreadable 2 "" $'lodra-check: nothing.txt: cannot read: No such file or directory\n' \
  "$check" --callbacks-from nothing.txt clean.xml
expect callbacks-no-file 2 "" $'lodra-check: --callbacks-from needs a file\n'"$usage" "$check" --callbacks-from

# Every callback name with its file and line, in document order (none in a
# skipped subtree); the problems go to standard error, and a file that
# cannot be read makes the status 2.
expect list-callbacks 2 'callback-names.xml:2: save
callback-names.xml:4: quit
callback-names.xml:6: typed
callback-names.xml:9: save
' 'callback-names.xml:8: "nothing" is not valid widget name
lodra-check: missing.xml: cannot open: No such file or directory
' "$check" --callbacks callback-names.xml missing.xml
expect list-callbacks-problems 1 'callback-names.xml:2: save
callback-names.xml:4: quit
callback-names.xml:6: typed
callback-names.xml:9: save
' 'callback-names.xml:8: "nothing" is not valid widget name
' "$check" --callbacks callback-names.xml
expect list-callbacks-none 0 "" "" "$testtags" --callbacks -- clean.xml
# "-" is standard input here too, shown as <stdin>.
expect list-callbacks-stdin 1 '<stdin>:2: save
<stdin>:4: quit
<stdin>:6: typed
<stdin>:9: save
' '<stdin>:8: "nothing" is not valid widget name
' sh -c '"$1" --callbacks - <"$0"' callback-names.xml "$check"
expect list-callbacks-after-file 0 "" "" "$testtags" clean.xml --callbacks
expect list-callbacks-after-dashes 2 "" \
  $'lodra-check: --callbacks: cannot open: No such file or directory\n' \
  "$testtags" clean.xml -- --callbacks
expect list-callbacks-no-file 2 "" $'lodra-check: --callbacks needs a file\n' "$check" --callbacks
expect list-callbacks-option 2 "" $'lodra-check: --callbacks takes files only, not --tree\n' \
  "$check" --callbacks --tree callback-names.xml
# The library's own callback and when attributes are checked as well: a name
# the program lacks, a when word that is none of FLTK's.
printf 'save\nquit\n' >"$tmp/own-names"
expect callbacks-own 1 'callback-names.xml:7:7: error: the program defines no callback named "typed"
callback-names.xml:8:4: error: "nothing" is not valid widget name
' "" "$check" --callbacks-from "$tmp/own-names" callback-names.xml
# An empty name is no callback, to the library and so to the checker; a
# blank one is a name.
expect callbacks-empty 1 '<stdin>:4:11: error: the program defines no callback named " "
' "" sh -c 'printf "<group>\n  <button callback=\"\"/>\n  <item widget.callback=\"\"/>\n  <button callback=\" \"/>\n</group>\n" | "$0" --callbacks-from "$1" -' "$check" "$tmp/own-names"
expect when-word 1 "<stdin>:2:27: error: \"release|bogus\" does not convert for 'when' (when); accepted: FLTK's FL_WHEN_ words joined with |: never, changed, not_changed, release, release_always, enter_key, enter_key_always, enter_key_changed, as in enter_key|changed
" "" sh -c 'printf "<group>\n  <button callback=\"save\" when=\"release|bogus\"/>\n  <input when=\"enter_key|changed\"/>\n</group>\n" | "$0" -' "$check"

# A callback name is one token: one with a blank, a quote or a control
# character is quoted with C escapes, so that no name forges a row.
printf '<group>\n  <button callback="a&#10;b.xml:1: forged"/>\n  <button callback="x y"/>\n  <button callback="ok"/>\n</group>\n' >"$tmp/forged.xml"
expect list-callbacks-quoted 0 '<stdin>:2: "a\nb.xml:1: forged"
<stdin>:3: "x y"
<stdin>:4: ok
' "" sh -c '"$1" --callbacks - <"$0"' "$tmp/forged.xml" "$check"

# A standard input that cannot be read is told as a file that cannot be read:
# status 2 when checking and listing callbacks, as --strings tells a file.
for mode in "" "--callbacks"; do
  expect "stdin-closed $mode" 2 "" $'lodra-check: <stdin>: cannot read: Bad file descriptor\n' \
    sh -c '"$0" $1 - <&-' "$check" "$mode"
  expect "stdin-directory $mode" 2 "" $'lodra-check: <stdin>: is a directory\n' \
    sh -c '"$0" $1 - </' "$check" "$mode"
done
expect stdin-write-only 2 "" $'lodra-check: <stdin>: cannot read: Bad file descriptor\n' \
  sh -c '"$0" - 0>"$1"' "$check" "$tmp/write-only"
(cd "$data" && "$check" --strings - headless.xml </ >"$tmp/out" 2>"$tmp/err")
status=$?
if [ $status = 1 ] && [ "$(cat "$tmp/err")" = "<stdin>: is a directory" ] && grep -q '^#: headless.xml:' "$tmp/out"; then
  echo "ok   stdin-directory --strings"
else
  echo "FAIL stdin-directory --strings: status $status"; sed 's/^/  /' "$tmp/err"
  failures=$((failures + 1))
fi

# --max-findings N: the first N findings of each file in the order of their
# places, then how many more there are; 0 is no limit.
printf '<twindow a="1" b="2" c="3" d="4"/>\n<junk/>\n' >"$tmp/many.xml"
all=$(cd "$tmp" && "$testtags" many.xml)
[ "$(printf '%s\n' "$all" | wc -l)" = 5 ] || { echo "FAIL many.xml has not 5 findings: $all"; failures=$((failures + 1)); }
cp "$tmp/many.xml" "$tmp/more.xml"
cp "$data/clean.xml" "$tmp/clean.xml"
expect max-findings 1 "$(printf '%s\n' "$all" | head -2)"'
many.xml: note: 3 more findings not shown (--max-findings 2)
'"$(printf '%s\n' "$all" | head -2 | sed 's/^many/more/')"'
more.xml: note: 3 more findings not shown (--max-findings 2)
' "" sh -c 'cd "$1" && "$0" --max-findings 2 many.xml clean.xml more.xml' "$testtags" "$tmp"
expect max-findings-all 1 "$all"$'\n'"$all"$'\n' "" \
  sh -c 'cd "$1" && "$0" --max-findings 5 many.xml; "$0" --max-findings 0 many.xml' "$testtags" "$tmp"
expect max-findings-none 2 "" $'lodra-check: --max-findings needs a number, not 2x\n'"$usage" "$check" --max-findings 2x clean.xml
expect max-findings-missing 2 "" $'lodra-check: --max-findings needs a number\n'"$usage" "$check" --max-findings
expect max-findings-tags 2 "" $'lodra-check: --max-findings goes with checking and --strings\n'"$usage" \
  "$check" --tags --max-findings 1

# Output that cannot be written (a full disk) is status 2 with a message, in
# every mode, findings included: a build must not take a part for the whole.
if [ -w /dev/full ]; then
  for args in "--tags" "--schema" "--strings clean.xml" "problems.xml" "--tree clean.xml" \
    "--callbacks callback-names.xml" "--version" "--help"; do
    (cd "$data" && "$testtags" $args >/dev/full 2>"$tmp/err")
    status=$?
    if [ $status = 2 ] && grep -q '^lodra-check: cannot write standard output' "$tmp/err"; then
      echo "ok   full disk: $args"
    else
      echo "FAIL full disk: $args: status $status"; sed 's/^/  /' "$tmp/err"
      failures=$((failures + 1))
    fi
  done
else
  echo "skip full disk: no /dev/full"
fi

# The tree: element depth, id, geometry and label as written; skipped
# subtrees are absent; elements nested in a leaf keep their depth.
expect tree 1 'tree.xml:3:16: warning: only "8" of "8px" is read for '"'y'"', the rest is ignored; accepted: a decimal integer from -2147483648 to 2147483647, such as 12 or -5
tree.xml:4:4: error: "unknown" is not valid widget name
tree.xml:8:6: warning: '"'tbox'"' is nested in '"'tbox'"', which holds no widgets: it is built as a later sibling of '"'tbox'"'
tree.xml
  tgroup 10 20 300 200 "top"
    tbox #plain 5 6 70 25
    tbox 07 8px " 9" - "say \"hi\"\ntwice"
    tbox #outer - - - - ""
      tbox #inner - - - -1
    tgroup #nested - - - -
      twindow - - 50 40 "a window"
' "" "$testtags" --tree tree.xml
expect tree-clean 0 'clean.xml
  twindow - - 200 100 "clean"
    tgroup #g 10 10 180 80
      tbox #b 5 5 50 20 "ok"
' "" "$testtags" clean.xml --tree

# Qualified names reach the same setters, so the last one written counts.
expect tree-qualified 0 'qualified.xml
  widget #w 7 2 - 4 "second"
' "" "$check" --tree qualified.xml

# The vocabulary: an untagged parent is named after its class, names bound to
# one setter share a line, a child names its parent.
(cd "$data" && "$testtags" --tags >"$tmp/tags")
if [ $? -eq 0 ] && grep -qzF $'(untagged)\n  deep\ntbase (parent (untagged))\n  mark tbase.mark\n  only.base\ntmid (parent tbase)\ntleaf (parent tmid)\n  id\n  mark\n' "$tmp/tags" &&
  grep -qzF $'tgroup\n  h\n  id\n  label\n  resizable group.resizable\n' "$tmp/tags" &&
  grep -qx 'widget: Fl_Box' "$tmp/tags"; then
  echo "ok   tags"
else
  echo "FAIL tags:"; cat "$tmp/tags"
  failures=$((failures + 1))
fi

# The real vocabulary says what each tag builds and what each of its
# attributes takes: every tag names its FLTK class (the untagged valuator
# level builds nothing), every attribute line ends in "kind: meaning"; a tag
# beyond the format's says so after its class.
"$check" --tags >"$tmp/real-tags"
if grep -Ev '^[a-zA-Z]+( \(parent [^)]+\)+)?: Fl_[A-Za-z_]+(  [^ ].* \(extension\))?$|^\(valuator\) \(parent widget\)$|^  [A-Za-z0-9_. ]+  +[a-z ]+: [^ ]' \
  "$tmp/real-tags" >"$tmp/bare"; then
  echo "FAIL tags without a class or attributes without a note:"
  sed 's/^/  /' "$tmp/bare"
  failures=$((failures + 1))
else
  echo "ok   every tag has its class, every attribute its kind and meaning"
fi
grep -qx 'thumbWheel (parent (valuator)): Fl_Roller' "$tmp/real-tags" &&
  grep -qx 'browser (parent menu): Fl_Hold_Browser' "$tmp/real-tags" &&
  grep -q '^  resizable group.resizable  id: ' "$tmp/real-tags" ||
  { echo "FAIL tag classes"; failures=$((failures + 1)); }

# docs/tags.md is the output of the real program: regenerate it with
# scripts/tags.sh when this fails.
if "$source/scripts/tags.sh" "$check" >"$tmp/tags.md" && cmp -s "$tmp/tags.md" "$source/docs/tags.md"; then
  echo "ok   docs/tags.md matches the registry"
else
  echo "FAIL docs/tags.md drifted from the registry; run scripts/tags.sh build/bin/lodra-check > docs/tags.md"
  diff -u "$source/docs/tags.md" "$tmp/tags.md" | head -40
  failures=$((failures + 1))
fi

# Browsers, menus, fonts and symbols load without a display, as does the gallery.
expect headless 0 "" "" "$check" headless.xml
if [ -f "$source/examples/gallery.xml" ]; then
  expect gallery 0 "" "" "$check" "$source/examples/gallery.xml"
fi
expect callbacks-example 0 "" "" "$check" "$source/examples/callbacks.xml"

# --confine-images: image files from the description's folder and below
# only; by default any name is read.
mkdir -p "$tmp/confined/doc/sub"
cp "$source/tests/data/images/blue.png" "$tmp/confined/outside.png"
cp "$source/tests/data/images/blue.png" "$tmp/confined/doc/sub/in.png"
printf '<group w="40" h="20">\n<button image_file="sub/in.png"/>\n<button image_file="../outside.png"/>\n<button image_file="%s"/>\n</group>\n' \
  "$tmp/confined/outside.png" >"$tmp/confined/doc/images.xml"
expect images-anywhere 0 "" "" "$check" "$tmp/confined/doc/images.xml"
confined_error() {
  echo "$tmp/confined/doc/images.xml:$1: error: \"$2\" for 'image_file' cannot be used (file); accepted: a PNG, JPEG, GIF, BMP or XPM file that can be read, named from the description's folder"
}
expect images-confined 1 "$(confined_error 3:9 ../outside.png)
$(confined_error 4:9 "$tmp/confined/outside.png")
" "" "$check" --confine-images "$tmp/confined/doc/images.xml"

exit $((failures > 0))

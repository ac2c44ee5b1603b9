#!/usr/bin/env bash
# lodra-import as a process, on small designs: the description it writes,
# the warnings for what it leaves out, the files of a design of several
# windows, the callback stub, the texts for translation against FLUID's own
# string export, and its errors.
#   cli.sh LODRA_IMPORT LODRA_CHECK DATA_DIR INCLUDE_DIR BUILD_INCLUDE_DIR
set -u
import=$1
check=$2
data=$3
include=$4
buildInclude=$5
unset DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

# One window: the description on standard output, coordinates relative to
# each container, FLUID's numbers in lodra's words.
(cd "$data" && "$import" design.fl >"$tmp/design.xml" 2>"$tmp/design.err")
status=$?
[ $status -eq 0 ] || fail "design: status $status"
cat >"$tmp/want.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!-- Imported from design.fl by lodra-import; its texts are translated through gettext (gettext). -->
<window id="main_window" label="Design &quot;one&quot;" w="300" h="200" resizable="main_window">
  <menuBar x="0" y="0" w="300" h="25">
    <itemGroup label="&amp;File">
      <item label="&amp;Open" callback="open_cb" shortcut="Ctrl+o"/>
      <divider/>
      <item label="Quit" callback="cb_item" shortcut="Ctrl+q"/>
    </itemGroup>
  </menuBar>
  <group id="box_group" label="Group" x="20" y="40" w="260" h="120" box="engraved_frame" align="top|left" resizable="name_input">
    <toggleButton id="ok" label="OK" callback="cb_ok" tooltip="Press me" x="10" y="10" w="80" h="25" labelfont="helvetica bold" labelsize="12" when="release_always"/>
    <intInput id="name_input" label="Name:" x="100" y="50" w="150" h="25" activate="0"/>
    <slider horizontal="1" x="10" y="90" w="200" h="20" nice="1" minimum="1" maximum="10" step="1" number="5" slider_size="49"/>
  </group>
  <!-- A note for developers -->
  <invisibleBox x="20" y="170" w="260" h="20" color="287453952"/>
</window>
EOF
if cmp -s "$tmp/want.xml" "$tmp/design.xml"; then ok "design: description"; else
  fail "design: description"
  diff -u "$tmp/want.xml" "$tmp/design.xml" | sed 's/^/  /'
fi
cat >"$tmp/want.err" <<'EOF'
design.fl:8: warning: declaration left out: int counter = 0;
design.fl:30: warning: MenuItem "Quit": callback code left out, named cb_item (--callbacks writes it into a stub)
design.fl:31: warning: MenuItem "Quit": user_data 7 left out: a named callback gets its data from the program
design.fl:42: warning: Fl_Button ok: callback code left out, named cb_ok (--callbacks writes it into a stub)
design.fl:56: warning: Fl_Box: box GLEAM_UP_BOX left out: lodra has no such box
design.fl:57: warning: Fl_Box: extra code left out: o->hide();
EOF
if cmp -s "$tmp/want.err" "$tmp/design.err"; then ok "design: warnings"; else
  fail "design: warnings"
  diff -u "$tmp/want.err" "$tmp/design.err" | sed 's/^/  /'
fi
"$check" "$tmp/design.xml" >"$tmp/check.out" 2>&1 || fail "design: lodra-check: $(cat "$tmp/check.out")"

# The stub: the code callbacks as a lodra::Callbacks set that compiles
# with the program's declarations.
(cd "$data" && "$import" --callbacks "$tmp/stub.cpp" design.fl >/dev/null 2>"$tmp/stub.err")
grep -q "callback code left out" "$tmp/stub.err" && fail "stub: still warns of callback code"
printf 'int counter = 0;\n#include <cstdlib>\n#include "stub.cpp"\n' >"$tmp/program.cpp"
if grep -q 'callbacks.add("cb_ok"' "$tmp/stub.cpp" && grep -q '    o->label("again");' "$tmp/stub.cpp" &&
  c++ -std=c++17 -fsyntax-only -Wall -Wextra -Werror -I"$include" -I"$buildInclude" \
    "$tmp/program.cpp" 2>"$tmp/cc.err"; then
  ok "stub"
else
  fail "stub: $(cat "$tmp/cc.err")"
  sed 's/^/  /' "$tmp/stub.cpp"
fi

# Texts for translation: what FLUID's own string export holds, no more.
if command -v fluid >/dev/null && command -v msgcat >/dev/null; then
  cp "$data/design.fl" "$tmp/"
  (cd "$tmp" && fluid -cs design.fl >/dev/null 2>&1)
  "$check" --strings "$tmp/design.xml" >"$tmp/lodra.pot" 2>/dev/null
  ids() { msgcat --no-location --sort-output --no-wrap "$1" | grep '^msgid ' | grep -v '^msgid ""$'; }
  if [ -s "$tmp/design.po" ] && [ "$(ids "$tmp/design.po")" = "$(ids "$tmp/lodra.pot")" ]; then
    ok "strings as FLUID exports them"
  else
    fail "strings differ from fluid -cs"
    diff <(ids "$tmp/design.po") <(ids "$tmp/lodra.pot") | sed 's/^/  /'
  fi
else
  fail "fluid and msgcat are needed (scripts/setup.sh installs them)"
fi

# Several windows: a file each, named after the window or its function;
# unknown classes become their nearest base.
mkdir "$tmp/out"
(cd "$data" && "$import" --output-dir "$tmp/out" two.fl >"$tmp/two.out" 2>"$tmp/two.err")
status=$?
files=$(cd "$tmp/out" && ls)
[ $status -eq 0 ] && [ "$files" = $'second.xml\ntwo.xml' ] && [ ! -s "$tmp/two.out" ] ||
  fail "two windows: status $status, files $files"
grep -q '<dial x="10" y="10" w="30" h="30" number="0.5"/>' "$tmp/out/second.xml" &&
  grep -q '<group x="50" y="10" w="40" h="30"/>' "$tmp/out/second.xml" &&
  grep -qx 'two.fl:14: warning: Fl_Fancy_Dial: unknown class, built as its nearest base Fl_Dial' "$tmp/two.err" ||
  fail "two windows: nearest bases: $(cat "$tmp/out/second.xml" "$tmp/two.err")"
"$check" "$tmp/out/"*.xml >"$tmp/check.out" 2>&1 || fail "two windows: lodra-check: $(cat "$tmp/check.out")"
[ $failures -eq 0 ] && ok "two windows"

# Texts XML cannot hold: an older design's ISO-8859-1 becomes UTF-8, control
# characters go, a comment keeps no "--"; all said, and the result loads.
printf 'version 1.0308\nFunction {} {} {\n  Fl_Window {} {\n    label {Gr\xfc\xdfe \xe2\x82\xac} xywh {0 0 100 100}\n  } {\n    Fl_Box {} {comment {caf\xe9 -- x-} label {a\001b} xywh {1 1 5 5}}\n  }\n}\n' >"$tmp/texts.fl"
(cd "$tmp" && "$import" texts.fl >texts.xml 2>texts.err)
cat >"$tmp/texts.want" <<'EOF'
texts.fl:3: warning: Fl_Window "Grüße €": texts that are not UTF-8 read as ISO-8859-1
texts.fl:6: warning: Fl_Box "ab": control characters of its texts left out
EOF
if cmp -s "$tmp/texts.want" "$tmp/texts.err" && grep -q '<window label="Grüße €" w="100" h="100">' "$tmp/texts.xml" &&
  grep -q '<!-- café - - x-  -->' "$tmp/texts.xml" && grep -q 'label="ab"' "$tmp/texts.xml" &&
  "$check" "$tmp/texts.xml" >/dev/null 2>&1; then
  ok "texts"
else
  fail "texts"
  cat "$tmp/texts.err" "$tmp/texts.xml" | sed 's/^/  /'
fi

# Images named relative to the design are named relative to the output.
mkdir -p "$tmp/img/designs" "$tmp/img/out"
printf 'version 1.0308\nFunction {} {} {\n  Fl_Window {} {\n    xywh {0 0 100 100}\n  } {\n    Fl_Box {} {image {icons/a.png} xywh {1 1 5 5}}\n    Fl_Box {} {image {/abs/b.png} deimage {c.png} xywh {1 1 5 5}}\n  }\n}\n' >"$tmp/img/designs/img.fl"
(cd "$tmp/img" && "$import" --output-dir out designs/img.fl 2>"$tmp/img.err")
grep -q 'image_file="../designs/icons/a.png"' "$tmp/img/out/img.xml" &&
  grep -q 'image_file="/abs/b.png"' "$tmp/img/out/img.xml" &&
  grep -q '^designs/img.fl:7: warning: Fl_Box: deimage c.png left out' "$tmp/img.err" && ok "images" ||
  fail "images: $(cat "$tmp/img/out/img.xml" "$tmp/img.err")"

# Nesting that would only exhaust the stack is refused, as an error.
{
  printf 'version 1.0308\nFunction {} {} {\n Fl_Window {} {xywh {0 0 10 10}} {\n'
  for _ in $(seq 1200); do printf 'Fl_Group {} {} {\n'; done
  for _ in $(seq 1200); do printf '}\n'; done
  printf '}}\n'
} >"$tmp/deep.fl"
"$import" "$tmp/deep.fl" >"$tmp/deep.out" 2>"$tmp/deep.err"
status=$?
[ $status -eq 1 ] && grep -q "deep.fl:1002: error: items nested deeper than 1000 levels" "$tmp/deep.err" &&
  [ ! -s "$tmp/deep.out" ] && ok "deep nesting" || fail "deep nesting: status $status: $(head -c 300 "$tmp/deep.err")"

# What FLUID refuses is an error, with nothing written; usage errors are 2.
mkdir "$tmp/broken"
(cd "$data" && "$import" --output-dir "$tmp/broken" broken.fl >/dev/null 2>"$tmp/broken.err")
status=$?
[ $status -eq 1 ] && grep -q "^broken.fl:5: error: missing '}'" "$tmp/broken.err" &&
  [ -z "$(ls "$tmp/broken")" ] && ok "broken design" ||
  fail "broken design: status $status: $(cat "$tmp/broken.err")"
"$import" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no file: not status 2"
"$import" --frobnicate x.fl >/dev/null 2>&1
[ $? -eq 2 ] || fail "unknown option: not status 2"
"$import" "$tmp/missing.fl" >/dev/null 2>"$tmp/missing.err"
[ $? -eq 2 ] && grep -q "missing.fl: error: cannot read" "$tmp/missing.err" || fail "missing file"
"$import" --output-dir "$tmp/no/such/dir" "$data/design.fl" >/dev/null 2>"$tmp/nodir.err"
[ $? -eq 2 ] && grep -q "cannot write" "$tmp/nodir.err" || fail "unwritable folder"
exit $((failures > 0))

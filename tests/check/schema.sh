#!/usr/bin/env bash
# The XML Schema that lodra-check writes: well-formed, accepted by xmllint,
# valid for every clean description and invalid for broken ones.
set -u
check=$1
data=$2
source=$3
unset DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

if ! "$check" --schema >"$tmp/lodra.xsd"; then
  echo "FAIL --schema"
  exit 1
fi
# custom-widget.xml and signup.xml use a tag of their programs' own, which
# only those programs and the plugin lodra-led know (the tests of plugins and
# the examples' builds check them with it).
for xml in "$source"/examples/*.xml "$data"/headless.xml "$data"/qualified.xml \
  "$source"/tests/data/window-root.xml "$source"/tests/data/images/images.xml \
  "$source"/tests/data/i18n/*.xml; do
  case $(basename "$xml") in custom-widget.xml | signup.xml) continue ;; esac
  if xmllint --noout --schema "$tmp/lodra.xsd" "$xml" 2>"$tmp/err"; then
    echo "ok   valid $(basename "$xml")"
  else
    echo "FAIL valid $xml"; sed 's/^/  /' "$tmp/err"
    failures=$((failures + 1))
  fi
done

# Each broken file fails for what it breaks: a name, a value, a nesting.
for case in "attributes.xml:attribute 'lable': The attribute 'lable' is not allowed" \
  "values.xml:attribute 'color': 'red' is not a valid value" \
  "values.xml:attribute 'w': '42 43' is not a valid value" \
  "values.xml:attribute 'labeltype': 'fancy' is not a valid value" \
  "nesting.xml:Element 'button': Element content is not allowed, because the content type is empty" \
  "nesting.xml:Element 'group': This element is not expected. Expected is one of ( divider, item, itemGroup" \
  "nesting.xml:17: element button: Schemas validity error : Element 'button': This element is not expected"; do
  file=${case%%:*}
  want=${case#*:}
  if ! xmllint --noout --schema "$tmp/lodra.xsd" "$data/broken/$file" 2>"$tmp/err" &&
    grep -qF "$want" "$tmp/err"; then
    echo "ok   invalid $file: $want"
  else
    echo "FAIL invalid $file: no \"$want\""; sed 's/^/  /' "$tmp/err"
    failures=$((failures + 1))
  fi
done

# Names of a kind are offered as they are listed and match in any case.
printf '<window w="10" h="10" labelfont="COURIER Bold" labeltype="Shadow" image="@CIRCLE"/>\n' >"$tmp/case.xml"
if xmllint --noout --schema "$tmp/lodra.xsd" "$tmp/case.xml" 2>"$tmp/err" &&
  grep -qF '<xs:enumeration value="courier bold"/>' "$tmp/lodra.xsd"; then
  echo "ok   names in any case"
else
  echo "FAIL names in any case"; sed 's/^/  /' "$tmp/err"
  failures=$((failures + 1))
fi

# The schema accepts exactly the values the checker takes without a finding:
# each row, + (both accept) or - (both refuse), is the start tag of a file
# of its own; the checker and xmllint read them all in one run each.
# (Ids, callbacks, image files, shortcut keys and a wizard's child are the
# checker's alone; the schema takes any text there.)
mkdir "$tmp/values"
rows=()
while IFS= read -r row; do
  [ -n "$row" ] || continue
  rows+=("$row")
  printf '<%s/>\n' "${row#? }" >"$tmp/values/${#rows[@]}.xml"
done <<'ROWS'
+ window
+ window x="5"
+ window x=" 5"
+ window x="5 "
+ window x=" +5&#9;&#10;"
+ window x="-0"
+ window x="007"
+ window x="2147483647"
+ window x="-2147483648"
- window x="2147483648"
- window x="-2147483649"
- window x=""
- window x=" "
- window x="5x"
- window x="5 6"
- window x="5.0"
- window x="+-5"
- window x="0x10"
+ window color=" 4278190080 "
+ window color="+7"
- window color="4294967296"
- window color="-0"
- window color="-1"
+ dial dial.angle1=" -32768"
- dial dial.angle1="32768"
+ clockOutput value=" 9223372036854775807 "
- clockOutput value="9223372036854775808"
+ window visible="0"
+ window visible=" 1 "
+ window visible="+1"
+ window visible="-0"
+ window visible="0001"
- window visible="2"
- window visible="-1"
- window visible="1.0"
- window visible="true"
+ input secret=" 1 "
+ input secret="-0"
- input secret="1 1"
- input secret="01x"
+ window labelsize=" 12.5 "
+ window labelsize=".5"
+ window labelsize="5."
+ window labelsize="1E+3"
+ window labelsize="-0"
+ window labelsize="3.4028234e38"
- window labelsize="3.4028236e38"
- window labelsize="1e39"
+ window labelsize="1e-320"
+ window labelsize="5e-324"
- window labelsize="2e-324"
- window labelsize="1e-400"
+ window labelsize="0e-400"
- window labelsize="inf"
- window labelsize="NaN"
- window labelsize="1e"
- window labelsize="1.5.5"
- window labelsize="."
+ slider minimum=" 2.5 "
+ slider minimum="-1e15"
+ slider minimum="+.5e-3"
- slider minimum="1e16"
- slider minimum="1e-400"
+ slider minimum="0.0e-999"
- slider minimum="INF"
- slider minimum="nan"
- slider minimum="+-1"
- slider minimum="1e"
+ spinner step=" 0.25 "
+ spinner step="2147483647"
- spinner step="2147483648"
- spinner step="INF"
- spinner step="NaN"
- spinner step="-1e-400"
+ window labelfont="COURIER Bold"
+ window labelfont="helvetica bold italic"
- window labelfont=" courier"
- window labelfont="courier "
- window labelfont="courier  bold"
- window labelfont="comic sans"
+ window labeltype="SHADOW"
- window labeltype=" shadow"
- window labeltype="shadows"
+ window image="@circle"
+ window image="circle"
+ window image="FLAT_BOX"
- window image=" @circle"
- window image="@flat"
- window image="nope"
+ window style="button"
- window style=" button"
+ window align="left|inside"
+ window align=" left | INSIDE "
+ window align="fl_align_left"
- window align="left|"
- window align="|left"
- window align="nope"
+ window box="down"
+ window box=" down "
+ window box="&#9;DOWN_BOX&#10;"
+ window box="fl_down_box"
+ window box="no_box"
+ window box="none"
+ window box="no"
+ window box="FL_NO"
- window box="do wn"
- window box=""
- window box="down_box_box"
+ window when="release"
+ window when=" changed | enter_key "
+ window when="FL_WHEN_RELEASE"
- window when="never|"
- window when="fl_when_"
- window when="bogus"
+ tree connectorstyle="DOTTED"
- tree connectorstyle=" dotted"
+ tree selectmode="multi"
- tree selectmode="many"
+ tree sortorder="descending"
- tree sortorder="up"
ROWS
(cd "$tmp/values" && "$check" *.xml) >"$tmp/findings" 2>&1
xmllint --noout --schema "$tmp/lodra.xsd" "$tmp/values"/*.xml 2>"$tmp/validity"
before=$failures
for i in "${!rows[@]}"; do
  n=$((i + 1))
  grep -q "^$n\.xml:" "$tmp/findings" && checker=- || checker=+
  grep -qx "$tmp/values/$n.xml validates" "$tmp/validity" && schema=+ || schema=-
  want=${rows[$i]%% *}
  if [ "$checker" != "$want" ] || [ "$schema" != "$want" ]; then
    echo "FAIL value ${rows[$i]}: checker $checker, schema $schema"
    grep "^$n\.xml:" "$tmp/findings" | sed 's/^/  /'
    grep "/$n\.xml:" "$tmp/validity" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
done
[ "$failures" = "$before" ] && echo "ok   ${#rows[@]} values: the schema and the checker agree"

# The menu entries' toggle and radio flags and a value slider's fill: valid
# as the checker takes them, and refused by both when they are no flag.
printf '<window w="300" h="200"><menuBar w="300" h="25"><item label="a" toggle="1"/><item label="b" radio="1" value="1"/></menuBar><valueSlider y="40" w="200" h="25" fill="1"/></window>\n' >"$tmp/entries.xml"
sed 's/toggle="1"/toggle="maybe"/; s/radio="1"/radio="yes"/; s/fill="1"/fill="2"/' "$tmp/entries.xml" >"$tmp/entries-bad.xml"
if xmllint --noout --schema "$tmp/lodra.xsd" "$tmp/entries.xml" 2>"$tmp/err" &&
  "$check" "$tmp/entries.xml" >"$tmp/out" 2>&1 &&
  ! xmllint --noout --schema "$tmp/lodra.xsd" "$tmp/entries-bad.xml" 2>/dev/null &&
  ! "$check" "$tmp/entries-bad.xml" >"$tmp/out" 2>&1 &&
  [ "$(grep -c 'does not convert for' "$tmp/out")" = 3 ]; then
  echo "ok   toggle, radio and fill flags"
else
  echo "FAIL toggle, radio and fill flags"; sed 's/^/  /' "$tmp/err" "$tmp/out"
  failures=$((failures + 1))
fi

exit $((failures > 0))

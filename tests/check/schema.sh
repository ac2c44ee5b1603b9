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
# custom-widget.xml uses a tag of its program's own, which only that program
# knows.
for xml in "$source"/examples/*.xml "$data"/headless.xml "$data"/qualified.xml \
  "$source"/tests/data/window-root.xml "$source"/tests/data/images/images.xml \
  "$source"/tests/data/i18n/*.xml; do
  [ "$(basename "$xml")" = custom-widget.xml ] && continue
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

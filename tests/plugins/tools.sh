#!/usr/bin/env bash
# Vocabulary plugins in the tools, and lodra's check inside a program.
#   tools.sh CHECK PREVIEW VIEWER TESTCHECK PLUGINDIR HERE LEDLIB SOURCE CUSTOMWIDGET
set -u
check=$1 preview=$2 viewer=$3 testcheck=$4 plugins=$5 here=$6 led=$7 source=$8 custom=$9
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
swatch=$plugins/liblodra-test-swatch.so

# expect NAME STATUS STDOUT STDERR -- COMMAND...: the outputs as "$(...)" reads them.
# shellcheck source=../support/expect.sh
. "$(dirname "$0")/../support/expect.sh"
expect_compare=text

# The checker knows the plugin's tags, their attributes and their kinds.
expect clean 0 "" "" -- env -u DISPLAY "$check" --plugin "$swatch" "$here/swatch.xml"
expect env-var 0 "" "" -- env -u DISPLAY LODRA_PLUGINS=":$swatch:" "$check" "$here/swatch.xml"
expect without 1 "$here/swatch.xml:2:4: error: \"swatch\" is not valid widget name
$here/swatch.xml:3:4: error: \"swatchRow\" is not valid widget name" "" -- env -u DISPLAY "$check" "$here/swatch.xml"
"$check" --plugin "$swatch" "$here/swatch-broken.xml" >"$tmp/out" 2>&1
[ $? = 1 ] || fail "broken: status"
grep -q "swatch-broken.xml:2:.*'shadee'.*did you mean 'shade'" "$tmp/out" || fail "did-you-mean: $(cat "$tmp/out")"
grep -q "swatch-broken.xml:3:.*\"2O\"" "$tmp/out" || fail "kind: $(cat "$tmp/out")"
[ $failures = 0 ] && echo "ok   findings of plugin attributes"
"$check" --plugin "$swatch" --tags >"$tmp/tags" || fail "--tags: status"
grep -q '^swatch (parent widget): Swatch$' "$tmp/tags" && grep -q '^  shade swatch.shade' "$tmp/tags" ||
  fail "--tags: $(grep -A2 swatch "$tmp/tags")"
"$check" --plugin "$swatch" --strings "$here/swatch.xml" >"$tmp/pot" || fail "--strings: status"
grep -q '^msgid "Red swatch"$' "$tmp/pot" && grep -q '^msgid "blue"$' "$tmp/pot" &&
  grep -q '^msgid "swatches"$' "$tmp/pot" || fail "--strings: $(cat "$tmp/pot")"
if command -v xmllint >/dev/null; then
  "$check" --plugin "$swatch" --schema >"$tmp/lodra.xsd" || fail "--schema: status"
  xmllint --noout --schema "$tmp/lodra.xsd" "$here/swatch.xml" 2>"$tmp/err" ||
    fail "xmllint: $(cat "$tmp/err")"
  "$check" --schema >"$tmp/plain.xsd"
  xmllint --noout --schema "$tmp/plain.xsd" "$here/swatch.xml" 2>/dev/null &&
    fail "xmllint without the plugin accepts its tags"
fi
# The example's own plugin makes its description clean.
expect custom-widget 0 "" "" -- "$check" --plugin "$led" "$source/examples/custom-widget.xml"

# Broken plugins: one line, status 2, in every tool.
printf 'not a library\n' >"$tmp/text.so"
expect missing 2 "" "lodra-check: $tmp/none.so: cannot read: No such file or directory" -- \
  "$check" --plugin "$tmp/none.so" --tags
expect not-library 2 "" "lodra-check: $tmp/text.so: not a loadable shared library: file too short" -- \
  "$check" --plugin "$tmp/text.so" --tags
expect no-entry 2 "" "lodra-check: $plugins/liblodra-test-broken-none.so: no entry point lodra_plugin_define (LODRA_PLUGIN)" -- \
  "$check" --plugin "$plugins/liblodra-test-broken-none.so" --tags
expect nothing 2 "" "lodra-check: $plugins/liblodra-test-broken-nothing.so: defines nothing" -- \
  "$check" --plugin "$plugins/liblodra-test-broken-nothing.so" --tags
expect clash 2 "" "lodra-check: $plugins/liblodra-test-broken-clash.so: defines \"button\": tag exists" -- \
  "$check" --plugin "$plugins/liblodra-test-broken-clash.so" --tags
expect throws 2 "" "lodra-check: $plugins/liblodra-test-broken-throw.so: threw while defining: no colour table" -- \
  "$check" --plugin "$plugins/liblodra-test-broken-throw.so" --tags
expect status 2 "" "lodra-check: $plugins/liblodra-test-broken-status.so: its entry point failed (returned 3)" -- \
  "$check" --plugin "$plugins/liblodra-test-broken-status.so" --tags
expect twice 2 "" "lodra-check: $swatch: defines \"swatch\": tag exists" -- \
  "$check" --plugin "$swatch" --plugin "$swatch" --tags
expect no-library 2 "" "lodra-check: --plugin needs a library" -- sh -c '"$0" --plugin 2>&1 >/dev/null | head -n 1 >&2; exit 2' "$check"
expect preview-broken 2 "" "lodra-preview: $tmp/none.so: cannot read: No such file or directory" -- \
  env -u DISPLAY "$preview" --plugin "$tmp/none.so" "$here/swatch.xml"
expect viewer-broken 2 "" "lodra-viewer: $tmp/none.so: cannot read: No such file or directory" -- \
  env LODRA_PLUGINS="$tmp/none.so" "$viewer" "$here/swatch.xml"

# The in-program check gives lodra-check's lines exactly.
for file in "$source"/examples/*.xml "$source"/tests/data/check/*.xml "$here"/swatch-broken.xml; do
  "$check" --plugin "$swatch" --plugin "$led" "$file" >"$tmp/want" 2>/dev/null
  want=$?
  "$testcheck" --plugin "$swatch" --plugin "$led" "$file" >"$tmp/got" 2>/dev/null
  [ "$want" = 2 ] && continue  # unreadable for lodra-check
  cmp -s "$tmp/want" "$tmp/got" || fail "in-program check of $file: $(diff "$tmp/want" "$tmp/got")"
done
"$testcheck" --options "$here/swatch-broken.xml" >"$tmp/got"
{ "$check" "$here/swatch-broken.xml"; echo "errors: 2"; } >"$tmp/want"
cmp -s "$tmp/want" "$tmp/got" || fail "LoadOptions::findings: $(diff "$tmp/want" "$tmp/got")"
"$testcheck" --load "$source/tests/data/check/problems.xml" >"$tmp/out" 2>"$tmp/err"
[ -s "$tmp/err" ] && fail "a load without LODRA_CHECK printed: $(cat "$tmp/err")"
LODRA_CHECK=1 "$testcheck" --load "$source/tests/data/check/problems.xml" >"$tmp/out" 2>"$tmp/err"
"$check" "$source/tests/data/check/problems.xml" >"$tmp/want"
cmp -s "$tmp/want" "$tmp/err" || fail "LODRA_CHECK in a program: $(diff "$tmp/want" "$tmp/err")"
LODRA_CHECK=0 "$testcheck" --load "$source/tests/data/check/problems.xml" >"$tmp/out" 2>"$tmp/err"
[ -s "$tmp/err" ] && fail "LODRA_CHECK=0 printed"
printf '<lable text="x"/>\n' >"$tmp/rootless.xml"
LODRA_CHECK=1 "$viewer" "$tmp/rootless.xml" >"$tmp/out" 2>"$tmp/err"
# The findings, then the viewer's own lines as ever.
{ "$check" "$tmp/rootless.xml"; echo '1: "lable" is not valid widget name'; echo "no root widget found"; } >"$tmp/want"
cmp -s "$tmp/want" "$tmp/err" || fail "LODRA_CHECK in the viewer: $(diff "$tmp/want" "$tmp/err")"
[ $failures = 0 ] && echo "ok   in-program check"

# The preview draws the plugin's widgets: its pixels, as Swatch draws them.
if [ -z "${DISPLAY:-}" ]; then echo "no display: skipping the screenshot"; exit $((failures > 0 ? 1 : 77)); fi
"$preview" --plugin "$swatch" --screenshot "$tmp/shot.png" "$here/swatch.xml" >"$tmp/out" 2>"$tmp/err" ||
  fail "screenshot: status $? $(cat "$tmp/err")"
python3 - "$tmp/shot.png" <<'PY' || fail "screenshot pixels"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, w, h = 8, b"", 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        channels = {2: 3, 6: 4}[ctype]
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
stride = w * channels
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = prev[i]
        c = prev[i - channels] if i >= channels else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
px = lambda x, y: tuple(rows[y][x * channels:x * channels + 3])
want = {(50, 20): (0, 0, 0), (50, 60): (255, 0, 0), (140, 12): (0, 0, 0), (140, 50): (0, 0, 255)}
bad = {k: px(*k) for k, v in want.items() if px(*k) != v}
if (w, h) != (200, 100) or bad:
    print("size", w, h, "pixels", bad); sys.exit(1)
PY
[ $failures = 0 ] && echo "ok   the preview draws the plugin's widgets"

# The viewer draws them too, its plugins named by LODRA_PLUGINS.
LODRA_PLUGINS=$swatch LODRA_CHECK=1 "$viewer" "$here/swatch.xml" >"$tmp/out" 2>"$tmp/err" &
pid=$!
source "$source/tests/support/window.sh"
wid=$(window_of $pid 50)
[ -n "$wid" ] || fail "viewer with a plugin: no window ($(cat "$tmp/err"))"
if [ -n "$wid" ]; then
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key --window "$wid" Escape 2>/dev/null
fi
wait $pid || fail "viewer with a plugin: status $?"
[ -s "$tmp/err" ] && fail "viewer with a plugin: stderr $(cat "$tmp/err")"
exit $((failures > 0))

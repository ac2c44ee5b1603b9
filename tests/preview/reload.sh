#!/usr/bin/env bash
# lodra-preview follows a designer's saves: it is started on a description,
# the file is rewritten as editors do (in place, and as a new file renamed
# over it), and after each save the trace (LODRA_PREVIEW_TRACE) says what the
# window shows; standard error gets the findings. Escape ends it.
#   reload.sh LODRA-PREVIEW EXAMPLES LOCALE
# (LOCALE holds the German catalogue of EXAMPLES/callbacks.xml.)
set -u
preview=$1
examples=$2
locale=$3
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no display or no xdotool: skipped"
  exit 77
fi
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# start FILE [OPTION...]: starts the preview on FILE with a fresh trace.
start() {
  file=$1
  shift
  : >"$tmp/trace"
  LODRA_PREVIEW_TRACE=$tmp/trace "$preview" "$@" "$file" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
}

# state N: waits for the Nth trace line and sets $line to it.
state() {
  line=
  for _ in $(seq 200); do
    line=$(sed -n "$1p" "$tmp/trace")
    [ -n "$line" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  fail "no state $1 in the trace; it holds:"
  cat "$tmp/trace"
  return 1
}

# expect NAME STATE GEOMETRY STRIP LABELS: what the last state line says;
# GEOMETRY is a pattern (WxH+X+Y; where the window system first puts a window
# is its own choice) for the description's area, the window less the strip
# below it; a strip beside a tree is as wide as the window and ends it.
expect() {
  local name=$1 want_state=$2 want_geometry=$3 want_strip=$4 want_labels=$5
  local got_state got_geometry got_strip got_labels
  got_state=$(cut -d' ' -f2 <<<"$line")
  got_geometry=$(cut -d' ' -f3 <<<"$line")
  got_strip=$(sed -E 's/^[^ ]+ [^ ]+ [^ ]+ strip=(.*) load=[0-9]+ show=[0-9]+ at=[0-9]+ \|.*$/\1/' <<<"$line")
  got_labels=$(sed -E 's/^.* at=[0-9]+ \|//; s/^ //' <<<"$line")
  strip_geometry=
  if [ "$got_strip" != none ]; then
    [[ $got_strip == *@* ]] && strip_geometry=${got_strip##*@}
    got_strip=${got_strip%@*}
    if [ "$got_state" != alone ]; then
      local w h rest sw sh sx sy
      w=${got_geometry%%x*} rest=${got_geometry#*x} h=${rest%%[+-]*} rest=${rest#"$h"}
      IFS='x+' read -r sw sh sx sy <<<"${strip_geometry:-0x0+0+0}"
      [ "$sw" = "$w" ] && [ "$sx" = 0 ] && [ $((sy + sh)) = "$h" ] ||
        fail "$name: strip at $strip_geometry in a window of $got_geometry"
      got_geometry=${w}x$((h - sh))$rest
    fi
  fi
  [ "$got_state" = "$want_state" ] || fail "$name: state $got_state, want $want_state"
  # shellcheck disable=SC2053 # GEOMETRY is a pattern
  [[ $got_geometry == $want_geometry ]] ||
    fail "$name: geometry $got_geometry, want $want_geometry"
  [ "$got_strip" = "$want_strip" ] || fail "$name: strip $got_strip, want $want_strip"
  [ "$got_labels" = "$want_labels" ] || fail "$name: labels $got_labels, want $want_labels"
}

# stderr NAME TEXT: everything the preview has written to standard error.
stderr_is() {
  [ "$(cat "$tmp/err")" = "$2" ] || fail "$1: stderr '$(cat "$tmp/err")', want '$2'"
}

# escape: closes the window on screen with Escape and checks the status.
escape() {
  local wid
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  if [ -z "$wid" ]; then
    fail "$1: no window to close"
  else
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key --window "$wid" Escape 2>/dev/null
  fi
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: still running after Escape"
    kill "$pid"
  fi
  wait "$pid"
  local status=$?
  pid=
  [ "$status" = 0 ] || fail "$1: status $status after Escape"
  [ "$(cat "$tmp/out")" = "$want_out" ] || fail "$1: stdout '$(cat "$tmp/out")', want '$want_out'"
}
want_out=  # what standard output holds when the preview ends

red='#b22222'

# A label change, a broken save and a fix. The window is moved and resized
# by hand first: reloads keep it where it is, and at that size while the
# description's own size stays.
ui=$tmp/ui.xml
cat >"$ui" <<'XML'
<window label="Preview test" w="240" h="120" resizable="b">
  <button id="b" label="One" x="10" y="10" w="100" h="30"/>
</window>
XML
start "$ui"
state 1 && expect start loaded '240x120+*' none '"Preview test" "One"'
wid=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
xdotool windowmove "$wid" 100 80 windowsize "$wid" 320 160
for _ in $(seq 50); do
  xdotool getwindowgeometry "$wid" | grep -q 'Geometry: 320x160' && break
  sleep 0.05
done
sleep 0.3  # FLTK takes in the new geometry from its event queue

sed -i.orig 's/"One"/"Two"/' "$ui"  # sed -i writes a new file and renames it over
state 2 && expect label-change loaded 320x160+100+80 none '"Preview test" "Two"'

printf '<window label="Preview test" w="240" h="120">\n  <button label="Three"\n</window>\n' >"$ui"
state 3 && expect broken kept 320x160+100+80 "$red\"$ui:3:1: error: not well-formed (invalid token)\"" \
  '"Preview test" "Two"'
stderr_is broken "$ui:3:1: error: not well-formed (invalid token)"

cat >"$tmp/ui.new" <<'XML'
<window label="Preview test" w="300" h="150">
  <button label="Four" x="10" y="10" w="100" h="30"/>
</window>
XML
mv "$tmp/ui.new" "$ui"
state 4 && expect fixed loaded 300x150+100+80 none '"Preview test" "Four"'
stderr_is fixed "$ui:3:1: error: not well-formed (invalid token)"

# A save of the same text changes nothing; the next real change is the next state.
cp "$ui" "$tmp/same.xml" && cat "$tmp/same.xml" >"$ui"
sleep 0.3
sed 's/"Four"/"Nine"/' "$tmp/same.xml" >"$ui"
state 5 && expect after-same-save loaded 300x150+100+80 none '"Preview test" "Nine"'

# A save that loads but has what the checker finds (a misspelt attribute):
# the new tree is shown with the finding in the strip; a clean save removes it.
sed 's/label="Four"/lable="Ten"/' "$tmp/same.xml" >"$ui"
misspelt="$ui:2:11: error: 'button' has no attribute 'lable'; did you mean 'label'?"
state 6 && expect misspelt loaded 300x150+100+80 "$red\"$misspelt\"" '"Preview test" ""'
sed 's/"Four"/"Eleven"/' "$tmp/same.xml" >"$ui"
state 7 && expect misspelling-fixed loaded 300x150+100+80 none '"Preview test" "Eleven"'
stderr_is misspelt "$ui:3:1: error: not well-formed (invalid token)
$misspelt"
escape fixed

# A file that does not exist yet, then is written with a mistake, then fixed:
# before any tree there is the strip alone; a root that is no window is
# wrapped as the viewer wraps it.
ui=$tmp/new.xml
start "$ui"
state 1 && expect missing alone '*' "$red\"$ui: error: cannot open: No such file or directory\"" ''
printf '<group w="200" h="100">\n  <nothing/>\n  <button label="Five" x="10" y="10" w="80" h="25"/>\n</group>\n' >"$ui"
state 2 && expect refused-tag alone '*' \
  "$red\"$ui:2:4: error: \\\"nothing\\\" is not valid widget name\"" ''
printf '<group w="200" h="100">\n  <button label="Six" x="10" y="10" w="80" h="25"/>\n</group>\n' >"$ui"
state 3 && expect created-fixed loaded '200x100+*' none '"" "" "Six"'
stderr_is created "$ui: error: cannot open: No such file or directory
$ui:2:4: error: \"nothing\" is not valid widget name"
escape created

# A symbolic link to a file elsewhere: a save of the file it leads to counts.
mkdir "$tmp/elsewhere"
printf '<button label="Seven" w="80" h="25"/>\n' >"$tmp/elsewhere/real.xml"
ln -s elsewhere/real.xml "$tmp/link.xml"
start "$tmp/link.xml"
state 1 && expect link loaded '80x25+*' none '"" "Seven"'
printf '<button label="Eight" w="80" h="25"/>\n' >"$tmp/elsewhere/real.xml"
state 2 && expect link-target-saved loaded '80x25+*' none '"" "Eight"'
# The link pointed elsewhere: the file it leads to now is followed.
mkdir "$tmp/other"
printf '<button label="Twelve" w="80" h="25"/>\n' >"$tmp/other/real.xml"
ln -sfn other/real.xml "$tmp/link.xml"
state 3 && expect link-moved loaded '80x25+*' none '"" "Twelve"'
printf '<button label="Thirteen" w="80" h="25"/>\n' >"$tmp/other/real.xml"
state 4 && expect new-link-target-saved loaded '80x25+*' none '"" "Thirteen"'
escape link

# A link to a file not written yet: the file is followed once it is written.
mkdir "$tmp/later"
ln -s later/real.xml "$tmp/dangling.xml"
start "$tmp/dangling.xml"
state 1 && expect dangling alone '*' \
  "$red\"$tmp/dangling.xml: error: cannot open: No such file or directory\"" ''
printf '<button label="Fifteen" w="80" h="25"/>\n' >"$tmp/later/real.xml"
state 2 && expect dangling-written loaded '80x25+*' none '"" "Fifteen"'
escape dangling

# A link into a directory that does not exist yet: once the link is made
# again after the directory is there, saves of the file it leads to count.
ln -s nowhere/real.xml "$tmp/nowhere.xml"
start "$tmp/nowhere.xml"
state 1 && expect nowhere alone '*' \
  "$red\"$tmp/nowhere.xml: error: cannot open: No such file or directory\"" ''
mkdir "$tmp/nowhere"
printf '<button label="Twenty-one" w="80" h="25"/>\n' >"$tmp/nowhere/real.xml"
ln -sfn nowhere/real.xml "$tmp/nowhere.xml"
state 2 && expect nowhere-made loaded '80x25+*' none '"" "Twenty-one"'
printf '<button label="Twenty-two" w="80" h="25"/>\n' >"$tmp/nowhere/real.xml"
state 3 && expect nowhere-saved loaded '80x25+*' none '"" "Twenty-two"'
escape nowhere

# The file replaced by a named pipe that nothing writes to: read as empty
# (it must not block the preview), then a file again.
ui=$tmp/pipe.xml
printf '<button label="Nineteen" w="80" h="25"/>\n' >"$ui"
start "$ui"
state 1 && expect before-pipe loaded '80x25+*' none '"" "Nineteen"'
rm "$ui" && mkfifo "$ui"
state 2 && expect pipe kept '80x25+*' \
  "$red\"$ui:1:1: error: no element found\\n$ui:1:1: error: no root widget found\"" '"" "Nineteen"'
rm "$ui" && printf '<button label="Twenty" w="80" h="25"/>\n' >"$ui"
state 3 && expect after-pipe loaded '80x25+*' none '"" "Twenty"'
escape pipe

# The file's directory deleted and made again (a checkout of another branch,
# here all at once by a rename): the file there is loaded, and its saves are
# followed again.
mkdir "$tmp/dir"
printf '<button label="Sixteen" w="80" h="25"/>\n' >"$tmp/dir/ui.xml"
start "$tmp/dir/ui.xml"
state 1 && expect in-dir loaded '80x25+*' none '"" "Sixteen"'
rm -r "$tmp/dir"
mkdir "$tmp/dir.new"
printf '<button label="Seventeen" w="80" h="25"/>\n' >"$tmp/dir.new/ui.xml"
mv "$tmp/dir.new" "$tmp/dir"
state 2 && expect dir-made-again loaded '80x25+*' none '"" "Seventeen"'
printf '<button label="Eighteen" w="80" h="25"/>\n' >"$tmp/dir/ui.xml"
state 3 && expect saved-in-new-dir loaded '80x25+*' none '"" "Eighteen"'
escape dir

# Findings are shown below the description's area: the window grows by the
# strip, and the buttons at the bottom of a form stay where the description
# puts them, visible and clickable, also once the window is resized by hand
# (its own resizable, the window itself, keeps laying out the area alone).
# A save that ends the load early shows that error first in the strip.
ui=$tmp/form.xml
cat >"$ui" <<'XML'
<window id="form" label="Form" w="240" h="100" resizable="form">
  <input label="Name:" x="60" y="10" w="170" h="25" lable="typo"/>
  <button label="OK" x="60" y="60" w="80" h="30" callback="ok"/>
  <button label="Cancel" x="150" y="60" w="80" h="30" callback="cancel"/>
</window>
XML
start "$ui"
typo="$ui:2:53: error: 'input' has no attribute 'lable'; did you mean 'label'?"
state 1 && expect form loaded '240x100+*' "$red\"$typo\"" '"Form" "Name:" "OK" "Cancel"'
strip_h=${strip_geometry#*x} strip_h=${strip_h%%+*} strip_h=${strip_h:-0}
wid=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
xdotool mousemove --window "$wid" 100 75 click 1
xdotool mousemove --window "$wid" 190 85 click 1
# Twice the area's height: the OK button is at 120 to 180 then.
xdotool windowsize "$wid" 240 $((200 + strip_h))
for _ in $(seq 50); do
  xdotool getwindowgeometry "$wid" | grep -q "Geometry: 240x$((200 + strip_h))" && break
  sleep 0.05
done
sleep 0.3
xdotool mousemove --window "$wid" 100 170 click 1
for _ in $(seq 100); do [ "$(wc -l <"$tmp/out")" -ge 3 ] && break; sleep 0.05; done
cat >"$ui" <<'XML'
<window id="form" label="Form" w="240" h="100" resizable="name">
  <wizard x="0" y="0" w="240" h="100" current="second">
    <group id="first"/>
XML
state 2 && expect ended-early kept '240x200+*' \
  "$red\"$ui:4:1: error: no element found: 'wizard' opened on line 2 is not closed\\n$ui:1:48: error: resizable \\\"name\\\" names no widget built before the end of this 'window'\\n$ui:2:39: error: current \\\"second\\\" names no child of this 'wizard'; accepted: the index of a child from 0, or the id of one\"" \
  '"Form" "Name:" "OK" "Cancel"'
# Standard error keeps the order of place, as lodra-check writes it.
[ "$(tail -n 3 "$tmp/err" | cut -d: -f2 | tr '\n' ' ')" = "1 2 4 " ] ||
  fail "ended-early: stderr $(cat "$tmp/err")"
want_out='ok: button = 0
cancel: button = 0
ok: button = 0'
escape form
want_out=

# Callbacks named in the description say on standard output what they would
# tell the program: the name, the element's tag and id, and the value; the
# window's callback still closes it on Escape.
ui=$tmp/calls.xml
cat >"$ui" <<'XML'
<window w="200" h="110" callback="closed">
  <button id="go" label="Go" x="10" y="10" w="80" h="30" callback="pressed"/>
  <input label="in" x="100" y="10" w="90" h="30" callback="typed" when="enter_key_always"/>
  <checkBrowser x="10" y="50" w="180" h="50" textsize="14" callback="ticked">
    <item label="one"/><item label="two"/>
  </checkBrowser>
</window>
XML
start "$ui"
state 1 && expect calls loaded '200x110+*' none '"" "Go" "in" "" "" ""'
wid=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
xdotool mousemove --window "$wid" 50 25 click 1
xdotool mousemove --window "$wid" 140 25 click 1
xdotool type --delay 20 "Ada"
xdotool key Return
# The second line of the check browser: its box gets checked.
xdotool mousemove --window "$wid" 60 80 click 1
for _ in $(seq 100); do [ "$(wc -l <"$tmp/out")" -ge 3 ] && break; sleep 0.05; done
want_out='pressed: button#go = 0
typed: input = "Ada"
ticked: checkBrowser = 2 "two" 1
closed: window = -'
escape calls  # a window's callback still closes it
want_out=

# --lang with a gettext domain: every load, the first and each save's, shows
# the catalogue's texts; a language without a catalogue shows them as written
# and says so.
cp "$examples/callbacks.xml" "$tmp/callbacks.xml"
german=(--domain lodra-callbacks --localedir "$locale")
start "$tmp/callbacks.xml" --lang de "${german[@]}"
state 1 && expect german loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Grüßen" "Antwort:"'
sed -i 's/label="Greet"/label="Quit"/' "$tmp/callbacks.xml"
state 2 && expect german-saved loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Beenden" "Antwort:"'
stderr_is german ""
escape german
# The catalogue followed as the description is: replaced in place by a
# smaller one (cp), then a save of the description; written again by
# msgfmt -o; a file that is no catalogue keeps the texts read before.
mkdir -p "$tmp/locale/de/LC_MESSAGES"
mo=$tmp/locale/de/LC_MESSAGES/lodra-callbacks.mo
# Larger than a few pages, so that the smaller one ends pages before it did.
{
  cat "$examples/po/de.po"
  for i in $(seq 400); do printf '\nmsgid "filler %d"\nmsgstr "F\303\274llsel %d"\n' "$i" "$i"; done
} >"$tmp/big.po"
msgfmt -o "$mo" "$tmp/big.po"
sed 's/"&Grüßen"/"\&Hallo"/' "$examples/po/de.po" >"$tmp/hallo.po"
msgfmt -o "$tmp/hallo.mo" "$tmp/hallo.po"
cp "$examples/callbacks.xml" "$tmp/followed.xml"
start "$tmp/followed.xml" --lang de --domain lodra-callbacks --localedir "$tmp/locale"
state 1 && expect big-catalogue loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Grüßen" "Antwort:"'
cp "$tmp/hallo.mo" "$mo"
state 2 && expect catalogue-copied loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Hallo" "Antwort:"'
sed -i 's/label="Greet"/label="Quit"/' "$tmp/followed.xml"
state 3 && expect saved-after-copy loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Beenden" "Antwort:"'
sed 's/"&Beenden"/"\&Schluss"/' "$tmp/big.po" >"$tmp/schluss.po"
msgfmt -o "$mo" "$tmp/schluss.po"
state 4 && expect msgfmt-written loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Schluss" "Antwort:"'
printf 'not a catalogue\n' >"$mo"
sleep 0.3
sed -i 's/label="Quit"/label="Greet"/' "$tmp/followed.xml"
state 5 && expect no-catalogue-kept loaded '340x160+*' none '"lodra-Rückrufe" "" "Name:" "&Grüßen" "Antwort:"'
stderr_is catalogues "lodra-preview: $mo: not a catalogue (too short); the texts are shown as they were read before"
[ "$(wc -l <"$tmp/trace")" = 5 ] || fail "catalogues: $(wc -l <"$tmp/trace") states, want 5"
escape catalogues

LODRA_PREVIEW_TRACE=$tmp/trace "$preview" --screenshot "$tmp/fr.png" --lang fr "${german[@]}" \
  "$tmp/callbacks.xml" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 0 ] || fail "french: status $status"
stderr_is french "lodra-preview: no catalogue of lodra-callbacks for fr in $locale; the texts are shown as written"
tail -n 1 "$tmp/trace" | grep -qF '| "lodra callbacks" "" "Name:" "Quit" "Reply:"' ||
  fail "french: $(tail -n 1 "$tmp/trace")"

# --screenshot: the window once drawn, as a PNG of its size; the status says
# whether the description loaded cleanly, and a broken one gives the picture
# of its findings.
png_header() { od -An -tx1 -N24 "$1" | tr -d ' \n'; }
printf '<window w="120" h="80">\n  <button label="shot" x="0" y="0" w="120" h="80"/>\n</window>\n' >"$tmp/shot.xml"
"$preview" --screenshot "$tmp/shot.png" "$tmp/shot.xml" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 0 ] || fail "screenshot: status $status"
[ -s "$tmp/err" ] && fail "screenshot: stderr $(cat "$tmp/err")"
# The signature, then IHDR with a width of 120 and a height of 80.
[ "$(png_header "$tmp/shot.png")" = 89504e470d0a1a0a0000000d494844520000007800000050 ] ||
  fail "screenshot: header $(png_header "$tmp/shot.png")"
# With findings the picture is still the description's, without the strip.
sed 's/label="shot"/lable="shot"/' "$tmp/shot.xml" >"$tmp/typo.xml"
"$preview" --screenshot "$tmp/typo.png" "$tmp/typo.xml" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "screenshot with findings: status $status"
[ "$(png_header "$tmp/typo.png")" = 89504e470d0a1a0a0000000d494844520000007800000050 ] ||
  fail "screenshot with findings: header $(png_header "$tmp/typo.png")"
printf '<window w="120" h="80">\n' >"$tmp/broken.xml"
"$preview" --screenshot "$tmp/broken.png" "$tmp/broken.xml" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" = 1 ] || fail "broken screenshot: status $status"
stderr_is "broken screenshot" \
  "$tmp/broken.xml:2:1: error: no element found: 'window' opened on line 1 is not closed"
[ "$(png_header "$tmp/broken.png" | cut -c1-16)" = 89504e470d0a1a0a ] || fail "broken screenshot: no PNG"

[ $failures -eq 0 ] && echo "the preview followed every save"
exit $((failures > 0))

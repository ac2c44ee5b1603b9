#!/usr/bin/env bash
# The translator's round trip, with gettext's own tools: lodra-check --strings
# writes the template of two descriptions (compared with the expected one,
# and accepted by msgfmt --check), msginit, msgen and msgfilter translate it
# (each text gets "DE:" and, in a context, "[CONTEXT]"), msgfmt compiles it,
# and a program loading the description with that domain under LANGUAGE=de
# shows every translated text; without the translator, or in the C locale,
# it shows the texts as written.
#   roundtrip.sh LODRA_CHECK LODRA_TEST_TEXTS DATA_DIR
set -u
check=$1
texts=$2
data=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
unset DISPLAY LANGUAGE LANG LC_ALL LC_MESSAGES

(cd "$data" && "$check" --strings roundtrip.xml second.xml) >"$tmp/texts.pot" 2>"$tmp/err"
status=$?
if [ $status -eq 0 ] && [ ! -s "$tmp/err" ] && cmp -s "$tmp/texts.pot" "$data/roundtrip.pot"; then
  echo "ok   the template"
else
  fail "the template (status $status): $(cat "$tmp/err")"
  diff -u "$data/roundtrip.pot" "$tmp/texts.pot" | sed 's/^/  /'
fi
msgfmt --check -o /dev/null "$tmp/texts.pot" 2>"$tmp/msgfmt" && ! grep -q error "$tmp/msgfmt" &&
  echo "ok   msgfmt --check accepts the template" || fail "msgfmt --check: $(cat "$tmp/msgfmt")"

# "-" is standard input, referred to as <stdin>.
(cd "$data" && "$check" --strings roundtrip.xml) >"$tmp/file.pot" 2>/dev/null
(cd "$data" && "$check" --strings - <roundtrip.xml) >"$tmp/stdin.pot" 2>"$tmp/err"
status=$?
if [ $status -eq 0 ] && [ ! -s "$tmp/err" ] && grep -q '^#: <stdin>:3$' "$tmp/stdin.pot" &&
  sed 's/roundtrip\.xml:/<stdin>:/g' "$tmp/file.pot" | cmp -s - "$tmp/stdin.pot"; then
  echo "ok   standard input"
else
  fail "standard input (status $status): $(cat "$tmp/err")"
  diff -u "$tmp/file.pot" "$tmp/stdin.pot" | sed 's/^/  /'
fi

# The problems of a file go to standard error; the template of the rest is written.
(cd "$data" && "$check" --strings roundtrip.xml missing.xml) >"$tmp/some.pot" 2>"$tmp/err"
[ $? -eq 1 ] && grep -qx 'missing.xml: cannot open: No such file or directory' "$tmp/err" &&
  grep -qx 'msgid "Round trip"' "$tmp/some.pot" && echo "ok   a missing file" || fail "a missing file"

# The problems of a load go to standard error as the checker writes them,
# FILE:LINE:COLUMN: error: MESSAGE, the file's own after its elements';
# the template still holds the texts of what was built.
printf '<group>\n  <nope label="Lost"/>\n  <button label="Kept"/>\n</group>\n<junk/>\n' >"$tmp/problems.xml"
printf '<nope label="Gone"/>\n' >"$tmp/rootless.xml"
(cd "$tmp" && "$check" --strings problems.xml rootless.xml) >"$tmp/problems.pot" 2>"$tmp/err"
status=$?
want='problems.xml:2:4: error: "nope" is not valid widget name
problems.xml:5:1: error: junk after document element
rootless.xml:1:2: error: "nope" is not valid widget name
rootless.xml:1:2: error: no root widget found'
if [ $status -eq 1 ] && [ "$(cat "$tmp/err")" = "$want" ] && grep -qx 'msgid "Kept"' "$tmp/problems.pot"; then
  echo "ok   problems of a load"
else
  fail "problems of a load (status $status):"
  diff -u <(printf '%s\n' "$want") "$tmp/err" | sed 's/^/  /'
fi

# Usage errors: status 2, nothing on standard output.
for args in "--strings" "--strings --tree roundtrip.xml" "--strings --tags"; do
  (cd "$data" && "$check" $args) >"$tmp/out" 2>/dev/null
  [ $? -eq 2 ] && [ ! -s "$tmp/out" ] && echo "ok   usage error: $args" || fail "usage error: $args"
done

mkdir -p "$tmp/locale/de/LC_MESSAGES"
filter='prefix=DE:; [ -n "${MSGFILTER_MSGCTXT-}" ] && prefix="[$MSGFILTER_MSGCTXT]DE:"; sed "1s/^/$prefix/; 2,\$s/^/DE:/"'
if msginit --no-translator --locale=de -i "$tmp/texts.pot" -o "$tmp/de.po" >/dev/null 2>&1 &&
  msgen "$tmp/de.po" | msgfilter --keep-header -o "$tmp/translated.po" sh -c "$filter" &&
  msgfmt --check -o "$tmp/locale/de/LC_MESSAGES/roundtrip.mo" "$tmp/translated.po" 2>/dev/null; then
  echo "ok   translated and compiled"
else
  fail "translating with gettext's tools"
fi

# show NAME EXPECTED ENV... -- ARGS...: the texts a program shows.
show() {
  local name=$1 want=$2
  shift 2
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  env "${envs[@]}" "$texts" "$@" >"$tmp/shown" 2>"$tmp/err"
  if [ $? -eq 0 ] && [ "$(cat "$tmp/shown")" = "$want" ]; then
    echo "ok   $name"
  else
    fail "$name: $(cat "$tmp/err")"
    diff -u <(printf '%s\n' "$want") "$tmp/shown" | sed 's/^/  /'
  fi
}

german='label DE:Round trip
entry [menu]DE:&File
entry [menu]DE:&Open
entry [menu]DE:100% done
label DE:&Open
tooltip DE:Say "hi" \ bye
label DE:Größe
label [multi]DE:Two\nDE:lines
line DE:Tab\tstop
line '
english='label Round trip
entry &File
entry &Open
entry 100% done
label &Open
tooltip Say "hi" \ bye
label Größe
label Two\nlines
line Tab\tstop
line '
show "translated under LANGUAGE=de" "$german" LC_ALL=C.UTF-8 LANGUAGE=de -- roundtrip "$tmp/locale" "$data/roundtrip.xml"
show "LANGUAGE with the locale from LANG" "$german" LANG=C.UTF-8 LANGUAGE=de:fr -- roundtrip "$tmp/locale" "$data/roundtrip.xml"
show "as written without a translator" "$english" LC_ALL=C.UTF-8 LANGUAGE=de -- - "$tmp/locale" "$data/roundtrip.xml"
show "as written in the C locale" "$english" LC_ALL=C LANGUAGE=de -- roundtrip "$tmp/locale" "$data/roundtrip.xml"
show "as written in a language without a catalogue" "$english" LC_ALL=C.UTF-8 LANGUAGE=fr -- roundtrip "$tmp/locale" "$data/roundtrip.xml"
exit $((failures > 0))

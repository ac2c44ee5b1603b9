#!/usr/bin/env bash
# Writes the hostile documents into DIR, for the viewer or a validator:
#   fuzz/hostile-docs.sh DIR
# They are generated, not committed: several are tens of megabytes.
set -eu  # no pipefail: "yes" ends on a closed pipe
dir=${1:?usage: $0 DIR}
mkdir -p "$dir"
cd "$dir"

# times N TEXT: TEXT written N times, without line ends.
times() { yes -- "$2" | head -n "$1" | tr -d '\n'; }

{ times 1000000 '<group>'; times 1000000 '</group>'; } >deep-registered.xml
{ times 1000000 '<nope>'; times 1000000 '</nope>'; } >deep-unregistered.xml
# The deepest tree of each container kind that the depth limit lets through.
for kind in group packedGroup scrollGroup tabGroup itemGroup; do
  { echo '<window w="400" h="300" resizable="top">'; echo "<$kind id=\"top\" w=\"400\" h=\"300\">"
    times 997 "<$kind x=\"1\" y=\"1\" w=\"300\" h=\"200\" label=\"$kind\">"
    echo '<button w="100" h="30" label="deepest"/>'; times 998 "</$kind>"; echo '</window>'; } >"deepest-$kind.xml"
done
{ echo '<window w="400" h="300"><browser w="400" h="300">'; times 997 '<itemGroup label="g">'
  echo '<item label="deepest"/>'; times 997 '</itemGroup>'; echo '</browser></window>'; } >deepest-browser.xml
{ echo '<window w="400" h="300"><menuBar w="400" h="30">'; times 19 '<itemGroup label="g">'
  echo '<item label="deepest"/>'; times 19 '</itemGroup>'; echo '</menuBar></window>'; } >deepest-menu.xml
{ echo '<window w="400" h="300"><menuBar w="400" h="30">'; times 1000 '<itemGroup label="g">'
  times 1000 '</itemGroup>'; echo '</menuBar></window>'; } >deep-menu.xml
{ echo '<group w="400" h="300">'; times 999999 '<button w="10" h="10"/>'
  echo '<button id="last"/></group>'; } >siblings.xml
{ printf '<window w="400" h="300">\n<button w="300" h="30" label="'; times 1000000 '0123456789'
  printf '"/>\n</window>\n'; } >big-attribute.xml
{ echo '<?xml version="1.0"?>'; echo '<!DOCTYPE window ['; echo '<!ENTITY e0 "lol">'
  for i in 1 2 3 4 5 6 7 8 9; do printf '<!ENTITY e%d "' $i; times 10 "&e$((i - 1));"; echo '">'; done
  echo ']>'; echo '<window w="200" h="100"><button w="100" h="30" label="&e9;"/>&e9;</window>'; } >billion-laughs.xml
{ echo '<!DOCTYPE window ['; echo '<!ENTITY e0 "<button/>">'
  for i in 1 2 3 4 5 6 7 8 9; do printf '<!ENTITY e%d "' $i; times 10 "&e$((i - 1));"; echo '">'; done
  echo ']>'; echo '<window w="200" h="100">&e9;</window>'; } >element-bomb.xml
echo '<button id="secret" label="read"/>' >secret.xml
printf '<!DOCTYPE window [<!ENTITY e SYSTEM "%s/secret.xml">]>\n<window w="200" h="100">\n<button w="100" h="30" label="before"/>\n&e;\n</window>\n' "$PWD" >external-entity.xml
printf '<window w="200" h="100">\n<button w="100" h="30" label="ok"/>\n<button label="\xff\xfe"/>\n</window>\n' >invalid-utf8.xml
printf '<window w="200" h="100">\n<button w="100" h="30" label="ok"/>\n<button label="a\0b"/>\n</window>\n' >nul-bytes.xml
{ head='<window w="200" h="100">
<button w="100" h="30" label="'
  printf '%s' "$head"; times $((511 - ${#head})) x; printf '\xe2\x82"/>\n</window>\n'; } >truncated-multibyte.xml
{ echo '<group w="200" h="100">'; times 9999 '<button id="same"/>'
  echo '<button id="same" w="100" h="30" label="last"/></group>'; } >repeated-id.xml
cat >resizable-ids.xml <<'XML'
<window id="w" w="300" h="200" resizable="later">
  <group id="g" w="300" h="200" resizable="nothing">
    <group id="self" w="100" h="100" resizable="self"/>
    <group id="up" w="100" h="100" resizable="w"/>
    <window resizable="g"><button id="inside"/></window>
    <group w="100" h="100" resizable="inside"/>
    <nope><button id="skipped"/></nope>
    <group w="100" h="100" resizable="skipped"/>
  </group>
  <button id="later" w="50" h="20"/>
</window>
XML
{ for i in $(seq 50); do printf '<window w="%d" h="%d" label="w%d"><button w="40" h="20" label="%d"/>' \
    $((100 + i)) $((100 + i)) "$i" "$i"; done; times 50 '</window>'; } >nested-windows.xml
ls -l

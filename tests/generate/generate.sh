#!/usr/bin/env bash
# lodra-check --header: the header of every description compiles with every
# warning an error, and a program built on it finds every widget and binds
# every callback; a renamed id or a callback the program lacks breaks its
# build; ids that map to one C++ name are errors; an embedded description
# loads with no file present.
#   generate.sh LODRA_CHECK SOURCE_DIR BUILD_DIR CXX [FLAGS]
set -u
check=$1
source=$2
build=$3
cxx=$4
flags=${5:-}
tmp=$(mktemp -d)
trap "rm -rf \"$tmp\"" EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
lib=$(ls "$build"/liblodra.so "$build"/liblodra.a 2>/dev/null | head -1)
compile() {  # compile OUT SOURCES...: the program against the build's lodra
  local out=$1
  shift
  "$cxx" -std=c++17 -Wall -Wextra -Werror $flags -I"$source/include" -I"$build/include" \
    -I"$tmp" "$@" -o "$out" "$lib" -lfltk_images -lfltk -lexpat -lpng -ljpeg -Wl,-rpath,"$build" 2>"$out.log"
}
# program NAME FILE: a program that implements every callback of NAME.h and
# prints what attach() reports.
program() {
  {
    echo "#include <iostream>"
    echo "#include \"$1.h\""
    if grep -q 'struct Callbacks' "$tmp/$1.h"; then
      echo "struct App : ui::$1::Callbacks {"
      sed -n 's/^    virtual void \([A-Za-z0-9_]*\)(Fl_Widget\* widget) = 0;.*/  void \1(Fl_Widget*) override {}/p' "$tmp/$1.h"
      echo "};"
    fi
    echo "int main() {"
    echo "  lodra::GUI gui(\"$2\");"
    echo "  ui::$1 w;"
    if grep -q 'struct Callbacks' "$tmp/$1.h"; then
      echo "  App app;"
      echo "  std::cout << gui.errors() << w.attach(gui, app) << \"attached\\n\";"
    else
      echo "  std::cout << gui.errors() << w.attach(gui) << \"attached\\n\";"
    fi
    echo "}"
  } >"$tmp/$1-main.cpp"
}

names=()
for file in "$source"/examples/callbacks.xml "$source"/examples/form.xml \
  "$source"/examples/gallery.xml "$source"/fuzz/corpus/all-tags.xml; do
  name=$(basename "$file" .xml)
  name=${name//-/_}
  if ! "$check" --header "$tmp/$name.h" "$file" >"$tmp/out" 2>&1; then
    fail "$file: $(cat "$tmp/out")"
    continue
  fi
  program "$name" "$file"
  names+=("$name")
  (compile "$tmp/$name" "$tmp/$name-main.cpp"; echo $? >"$tmp/$name.status") &
done
wait
for name in "${names[@]}"; do
  if [ "$(cat "$tmp/$name.status")" = 0 ]; then
    got=$(cd "$tmp" && env -u DISPLAY "./$name" 2>&1)
    [ "$got" = attached ] && echo "ok   $name.h: every widget and callback" ||
      fail "$name.h: the program printed '$got'"
  else
    cat "$tmp/$name.log"
    fail "$name.h does not compile"
  fi
done

# The form's program names its widgets and callbacks: a renamed id, or a
# callback that the program does not implement, is a compile error.
cat >"$tmp/use.cpp" <<'CPP'
#include "form.h"
struct App : ui::form, ui::form::Callbacks {
  void send(Fl_Widget*) override { name->value("Ada"); }
  void quit(Fl_Widget*) override {}
  void amount(Fl_Widget*) override { shown->value(1); }
};
#include <iostream>
int main(int argc, char** argv) {
  lodra::GUI gui(argc > 1 ? argv[1] : LODRA_FILE);
  App app;
  const std::string problems = app.attach(gui, app);
  std::cout << problems;
  return problems.empty() ? 0 : 1;
}
CPP
form=$source/examples/form.xml
try() {  # try WHAT DESCRIPTION: 0 when the program builds on its header
  "$check" --header "$tmp/form.h" "$2" >"$tmp/out" 2>&1 || { fail "$1: $(cat "$tmp/out")"; return 2; }
  compile "$tmp/use" -DLODRA_FILE="\"$2\"" "$tmp/use.cpp"
}
try "the form" "$form" && (cd "$tmp" && env -u DISPLAY ./use) && echo "ok   the form's program builds and attaches" ||
  fail "the form's program: $(cat "$tmp/use.log")"
# Loaded from a description where an id is of another class, attach() says so.
sed 's/<checkButton id="gift"/<button id="gift"/' "$form" >"$tmp/other.xml"
got=$(cd "$tmp" && env -u DISPLAY ./use "$tmp/other.xml" 2>&1)
[ "$got" = 'no widget with id "gift" of class Fl_Check_Button' ] &&
  echo "ok   an id of another class is reported" || fail "another class: '$got'"
mkdir "$tmp/renamed" "$tmp/added"
sed 's/id="name"/id="fullName"/' "$form" >"$tmp/renamed/form.xml"
try "renamed" "$tmp/renamed/form.xml"
[ $? = 1 ] && grep -q "name.* not declared" "$tmp/use.log" && echo "ok   a renamed id breaks the build" ||
  fail "a renamed id did not break the build"
sed 's/id="email"/id="email" callback="leave"/' "$form" >"$tmp/added/form.xml"
try "new callback" "$tmp/added/form.xml"
[ $? = 1 ] && grep -q "abstract" "$tmp/use.log" && grep -q "leave" "$tmp/use.log" && echo "ok   a callback the program lacks breaks the build" ||
  fail "a new callback did not break the build"

# Ids that are not C++ names, and ids that map to one name.
cat >"$tmp/names.xml" <<'XML'
<group>
  <button id="ok-button"/>
  <button id="2nd"/>
  <button id="class" callback="do it"/>
  <button id="group"/>
  <button id="names"/>
</group>
XML
if "$check" --header "$tmp/names.h" "$tmp/names.xml" >"$tmp/out" 2>&1; then
  for want in "Fl_Button\* ok_button" "Fl_Button\* _2nd" "Fl_Button\* class_" "Fl_Button\* names_" "virtual void do_it("; do
    grep -q "$want" "$tmp/names.h" || fail "names.h lacks '$want'"
  done
  program names "$tmp/names.xml"
  compile "$tmp/names" "$tmp/names-main.cpp" && echo "ok   ids mapped to C++ names" ||
    fail "names.h does not compile: $(cat "$tmp/names.log")"
else
  fail "names.xml: $(cat "$tmp/out")"
fi
printf '<group>\n  <button id="a-b"/>\n  <button id="a_b" callback="x.y"/><widget callback="x-y"/>\n</group>\n' >"$tmp/clash.xml"
"$check" --header "$tmp/clash.h" "$tmp/clash.xml" >"$tmp/out" 2>&1
status=$?
want="$tmp/clash.xml:3:11: error: id 'a_b' is a_b in the header, as id 'a-b' on line 2 is
$tmp/clash.xml:3:44: error: callback 'x-y' is x_y in the header, as callback 'x.y' on line 3 is"
[ $status = 1 ] && [ "$(cat "$tmp/out")" = "$want" ] && [ ! -e "$tmp/clash.h" ] &&
  echo "ok   clashing names are errors" || fail "clashes: status $status: $(cat "$tmp/out")"
# A description error: status 1 with the checker's line, no header.
printf '<group>\n  <nosuchtag/>\n</group>\n' >"$tmp/bad.xml"
"$check" --header "$tmp/bad.h" "$tmp/bad.xml" >"$tmp/out" 2>&1
[ $? = 1 ] && grep -q "^$tmp/bad.xml:2:4: error:" "$tmp/out" && [ ! -e "$tmp/bad.h" ] &&
  echo "ok   a description error writes no header" || fail "bad.xml: $(cat "$tmp/out")"

# Embedded: the program loads the text it holds, with the file gone.
mkdir "$tmp/src"
cp "$form" "$tmp/src/form.xml"
"$check" --header "$tmp/form.h" --embed "$tmp/form.cpp" "$tmp/src/form.xml" >"$tmp/out" 2>&1 ||
  fail "--embed: $(cat "$tmp/out")"
sed -i 's/lodra::GUI gui(.*/auto loaded = ui::form::embedded(); lodra::GUI\& gui = *loaded; (void)argc; (void)argv;/' "$tmp/use.cpp"
if compile "$tmp/embedded" "$tmp/use.cpp" "$tmp/form.cpp"; then
  rm -r "$tmp/src"
  (cd / && env -u DISPLAY "$tmp/embedded") && echo "ok   an embedded description loads with no file" ||
    fail "the embedded description did not attach"
else
  fail "embedded program: $(cat "$tmp/embedded.log")"
fi

# An embedded description reads the image files it names from its folder.
mkdir "$tmp/pic"
cp "$source/examples/logo.xpm" "$tmp/pic/"
printf '<group w="100" h="100">\n  <widget id="logo" w="50" h="50" image_file="logo.xpm"/>\n</group>\n' \
  >"$tmp/pic/pic.xml"
"$check" --header "$tmp/pic.h" --embed "$tmp/pic.cpp" "$tmp/pic/pic.xml" >"$tmp/out" 2>&1 ||
  fail "pic.xml: $(cat "$tmp/out")"
cat >"$tmp/pic-main.cpp" <<'CPP'
#include <iostream>
#include "pic.h"
int main() {
  auto gui = ui::pic::embedded();
  ui::pic pic;
  std::cout << gui->errors() << pic.attach(*gui) << (pic.logo->image() ? "image" : "none") << '\n';
}
CPP
if compile "$tmp/pic-program" "$tmp/pic-main.cpp" "$tmp/pic.cpp"; then
  got=$(cd / && env -u DISPLAY "$tmp/pic-program" 2>&1)
  [ "$got" = image ] && echo "ok   an embedded description finds its images" ||
    fail "embedded images: '$got'"
else
  fail "pic program: $(cat "$tmp/pic-program.log")"
fi
exit $((failures > 0))

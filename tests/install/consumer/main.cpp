// A program built against an installed lodra: loads a description from text,
// finds a widget by id and prints what it got. Needs no display.
#include <iostream>
#include <sstream>

#include <FL/Fl_Widget.H>

#include <lodra/GUI.h>

int main() {
  std::istringstream in("<widget id='w' label='installed'/>\n<oops>");
  lodra::GUI gui(in);
  std::cout << gui.errors();
  Fl_Widget* w = gui.find("w");
  std::cout << (w && w == gui.root() ? "found" : "missing") << '\n';
  return 0;
}

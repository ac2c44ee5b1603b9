// A program built against an installed lodra: every public header compiles
// from the prefix; it loads a description from text with an observer, finds
// a widget by id and prints what it got. Needs no display.
#include <iostream>
#include <sstream>

#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/CString.h>
#include <lodra/Creators.h>
#include <lodra/Error.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/Vocabulary.h>

struct Counter : lodra::LoadObserver {
  int built = 0;
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override { ++built; }
};

int main() {
  std::istringstream in("<widget id='w' label='installed'/>\n<oops>");
  Counter counter;
  lodra::GUI gui(in, &counter);
  std::cout << gui.errors();
  Fl_Widget* w = gui.find("w");
  std::cout << (w && w == gui.root() ? "found" : "missing") << ' ' << counter.built << '\n';
  return 0;
}

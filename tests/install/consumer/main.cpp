// A program built against an installed lodra: every public header compiles
// from the prefix; it loads a description from text with an observer, finds
// widgets by id, casts them to their FLTK classes (the type information
// must cross a shared library's boundary) and prints what it got. Needs no
// display.
#include <iostream>
#include <sstream>

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/CString.h>
#include <lodra/Creators.h>
#include <lodra/Error.h>
#include <lodra/Factory.h>
#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/Version.h>
#include <lodra/Vocabulary.h>

// The consumer sets no standard (or an older one): lodra::lodra brings C++17.
static_assert(__cplusplus >= 201703L, "lodra::lodra requires C++17");

struct Counter : lodra::LoadObserver {
  int built = 0;
  void elementBuilt(const char*, const char**, Fl_Widget*, int, int) override { ++built; }
};

int main() {
  std::istringstream in(
      "<group id='g' label='installed'><button id='b'/><slider id='s'/></group>\n<oops>");
  Counter counter;
  lodra::GUI gui(in, &counter);
  std::cout << gui.errors();
  Fl_Widget* g = gui.find("g");
  std::cout << (g && g == gui.root() ? "found" : "missing") << ' ' << counter.built << ' '
            << gui.ids().size() << '\n';
  bool casts = dynamic_cast<Fl_Group*>(gui.root()) && dynamic_cast<Fl_Button*>(gui.find("b")) &&
               dynamic_cast<Fl_Slider*>(gui.find("s")) &&
               dynamic_cast<Fl_Valuator*>(gui.find("s")) &&
               !dynamic_cast<Fl_Button*>(gui.find("s")) && !dynamic_cast<Fl_Group*>(gui.find("b"));
  std::cout << (casts ? "casts to FLTK classes" : "casts fail") << '\n';
  return 0;
}

// A description that uses a widget class of the program's own: Led.h
// defines the class and its "led" tag, custom-widget.xml places three of
// them, and the toggle button lights the middle one.
//
//   build/bin/lodra-custom-widget [FILE]
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

#include "Led.h"

int main(int argc, char** argv) {
  // Before the first description that uses the tag is loaded.
  if (!defineLedTag()) return 1;
  lodra::GUI gui(argc > 1 ? argv[1] : LODRA_CUSTOM_WIDGET_XML);
  std::cerr << gui.errors();
  auto* window = dynamic_cast<Fl_Window*>(gui.root());
  auto* toggle = dynamic_cast<Fl_Button*>(gui.find("toggle"));
  auto* disk = dynamic_cast<Led*>(gui.find("disk"));
  if (!window || !toggle || !disk) {
    std::cerr << "the description has no window with a toggle button and a disk led\n";
    return 1;
  }
  toggle->callback(
      [](Fl_Widget* button, void* led) {
        static_cast<Led*>(led)->set(static_cast<Fl_Button*>(button)->value());
      },
      disk);
  window->show();
  return Fl::run();
}

// The whole program of examples/form.xml: the description names the
// callbacks, and these lines give them their code. Send prints the form on
// standard output; the slider shows its value beside it.
//
//   lodra-form [FILE]    (FILE defaults to examples/form.xml)
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

int main(int argc, char** argv) {
  lodra::GUI gui(argc > 1 ? argv[1] : LODRA_FORM_XML);
  auto text = [&](const char* id) { return gui.find<Fl_Input>(id)->value(); };
  auto on = [&](const char* id) { return gui.find<Fl_Button>(id)->value() ? "yes" : "no"; };
  lodra::Callbacks callbacks;
  callbacks.add("amount", [&](Fl_Widget* w) {
    gui.find<Fl_Value_Output>("shown")->value(static_cast<Fl_Valuator*>(w)->value());
  });
  callbacks.add("send", [&] {
    std::cout << "name=" << text("name") << " email=" << text("email")
              << " size=" << gui.find<Fl_Choice>("size")->text() << " gift=" << on("gift")
              << " express=" << on("express")
              << " amount=" << gui.find<Fl_Valuator>("shown")->value() << std::endl;
  });
  callbacks.add("quit", [&] { gui.root()->hide(); });
  std::cerr << gui.errors() << gui.bind(callbacks);  // "LINE: MESSAGE", one per line
  gui.root()->show();
  return Fl::run();
}

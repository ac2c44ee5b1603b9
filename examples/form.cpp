// The whole program of examples/form.xml. Its build checks the description
// and writes form.h (lodra_add_descriptions in CMakeLists.txt): ui::form has a
// member of its FLTK class for each id and a function to implement for each
// callback the description names. Send prints the form on standard output;
// the slider shows its value beside it.
//
//   lodra-form [FILE]    (FILE defaults to the form.xml built into the program)
#include <iostream>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "form.h"

struct Form : ui::form, ui::form::Callbacks {
  void amount(Fl_Widget*) override { shown->value(form::amount->value()); }
  void send(Fl_Widget*) override {
    std::cout << "name=" << name->value() << " email=" << email->value() << " size=" << size->text()
              << " gift=" << on(gift) << " express=" << on(express) << " amount=" << shown->value()
              << std::endl;
  }
  void quit(Fl_Widget*) override { shown->window()->hide(); }
  static const char* on(Fl_Button* button) { return button->value() ? "yes" : "no"; }
};

int main(int argc, char** argv) {
  auto gui = argc > 1 ? std::make_unique<lodra::GUI>(argv[1]) : ui::form::embedded();
  Form form;
  std::cerr << gui->errors() << form.attach(*gui, form);  // one line per problem
  if (!gui->root()) return 1;
  gui->root()->show();
  return Fl::run();
}

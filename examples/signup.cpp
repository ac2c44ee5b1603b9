// The program of the README's walk-through: examples/signup.xml, built into
// the program with its typed header (lodra_add_descriptions in
// CMakeLists.txt), a widget of the program's own (Led.h, defined by the
// plugin lodra-led) and the texts in the user's language.
//
//   LANGUAGE=de lodra-signup    (in German, from the catalogue the build makes)
#include <clocale>
#include <cstring>
#include <iostream>

#include <FL/Fl.H>

#include <lodra/GUI.h>

#include "Led.h"
#include "signup.h"  // written at build time from signup.xml

struct Signup : ui::signup, ui::signup::Callbacks {
  Led* light = nullptr;  // the led, as its own class

  void edited(Fl_Widget*) override {
    light->set(*name->value() && std::strchr(email->value(), '@'));
  }
  void send(Fl_Widget*) override {
    if (!light->lit()) return;
    std::cout << name->value() << " <" << email->value() << ">" << std::endl;
  }
  void quit(Fl_Widget*) override { window->hide(); }
};

int main() {
  std::setlocale(LC_MESSAGES, "");  // the user's language
  if (!defineLedTag()) return 1;    // before the first load that uses "led"
  lodra::LoadOptions options;
  options.translator = lodra::Translator::gettext("lodra-signup", LODRA_SIGNUP_LOCALE);
  auto gui = ui::signup::embedded(options);
  Signup form;
  std::cerr << gui->errors() << form.attach(*gui, form);  // one line per problem
  form.light = gui->find<Led>("ready");                   // null if it is no Led
  if (!form.light) return 1;
  gui->root()->show();
  return Fl::run();
}

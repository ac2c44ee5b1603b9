// A program whose build checks ui.xml and builds it in (lodra_add_descriptions
// with EMBED): the generated ui.h gives the widgets by type and the callbacks
// to implement. Prints what attaching found. Needs no display.
#include <iostream>

#include "ui.h"

struct App : ui::ui, ui::ui::Callbacks {
  void ok(Fl_Widget*) override { std::cout << "ok " << name->value() << '\n'; }
};

int main() {
  auto gui = ui::ui::embedded();
  App app;
  std::cout << gui->errors() << app.attach(*gui, app);
  app.name->value("Ada");
  app.ok_button->do_callback();
  return 0;
}

// The program of the contact book, examples/contacts.xml. Its build checks
// the description and writes contacts.h (lodra_add_descriptions in
// CMakeLists.txt): ui::contacts has a member of its FLTK class for each id
// and a function to implement for each callback the description names; all
// that is left to write is what the callbacks do.
#include <iostream>

#include <FL/Fl.H>

#include "contacts.h"

struct Book : ui::contacts, ui::contacts::Callbacks {
  void pick(Fl_Widget*) override {
    if (people->value()) name->value(people->text(people->value()));
  }
  void add(Fl_Widget*) override {
    people->add("New contact");
    people->value(people->size());
    pick(people);
  }
  void ok(Fl_Widget*) override {
    std::cout << name->value() << " <" << email->value() << ">" << std::endl;
  }
  void cancel(Fl_Widget*) override { contacts_->hide(); }
  void quit(Fl_Widget*) override { contacts_->hide(); }
};

int main() {
  auto gui = ui::contacts::embedded();
  Book book;
  std::cerr << gui->errors() << book.attach(*gui, book);  // one line per problem
  if (!gui->root()) return 1;
  gui->root()->show();
  return Fl::run();
}

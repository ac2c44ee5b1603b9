// Loads a description as a translated program would and prints every text a
// person would read, one a line in tree order, without a display:
//   lodra-test-texts DOMAIN FOLDER FILE     (DOMAIN "-": no translator)
#include <clocale>
#include <iostream>
#include <string>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>

#include <lodra/GUI.h>

namespace {

std::string shown(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c)
    out += *c == '\n' ? std::string("\\n") : *c == '\t' ? std::string("\\t") : std::string(1, *c);
  return out;
}

void print(const Fl_Widget* w) {
  if (w->label()) std::cout << "label " << shown(w->label()) << '\n';
  if (w->tooltip()) std::cout << "tooltip " << shown(w->tooltip()) << '\n';
  if (auto* menu = dynamic_cast<const Fl_Menu_*>(w)) {
    for (int i = 0; i < menu->size(); ++i)
      if (const char* text = menu->menu()[i].text) std::cout << "entry " << shown(text) << '\n';
  }
  if (auto* browser = dynamic_cast<const Fl_Browser*>(w)) {
    for (int i = 1; i <= browser->size(); ++i)
      std::cout << "line " << shown(browser->text(i)) << '\n';
  }
  if (const Fl_Group* g = const_cast<Fl_Widget*>(w)->as_group())
    for (int i = 0; i < g->children(); ++i)
      print(g->child(i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lodra-test-texts DOMAIN FOLDER FILE\n";
    return 2;
  }
  // The program's part: the user's language for messages.
  std::setlocale(LC_MESSAGES, "");
  lodra::LoadOptions options;
  if (std::string(argv[1]) != "-")
    options.translator = lodra::Translator::gettext(argv[1], argv[2]);
  lodra::GUI gui(argv[3], options);
  std::cerr << gui.errors();
  if (!gui.root()) return 1;
  print(gui.root());
  return gui.errors().empty() ? 0 : 1;
}

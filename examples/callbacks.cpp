// Loads a description whose controls name their callbacks, and gives the
// names their code: the button and the Enter key in the input greet, the
// menu's Clear and Quit do what they say. Each callback also says on
// standard output what it did.
//
//   lodra-callbacks [FILE]    (FILE defaults to examples/callbacks.xml)
#include <iostream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : LODRA_CALLBACKS_XML;
  lodra::GUI gui(file);
  std::cerr << gui.errors();  // "LINE: MESSAGE", one per line; the rest still loads

  // Typed lookup: null when the id is missing or names another class.
  auto* window = dynamic_cast<Fl_Window*>(gui.root());
  auto* name = gui.find<Fl_Input>("name");
  auto* message = gui.find<Fl_Output>("message");
  if (!window || !name || !message) {
    std::cerr << file << ": needs a window with an input \"name\" and an output \"message\"\n";
    return 1;
  }

  lodra::Callbacks callbacks;
  callbacks.add("greet", [&] {
    std::string reply =
        std::string("Hello, ") + (*name->value() ? name->value() : "stranger") + "!";
    message->value(reply.c_str());
    std::cout << reply << std::endl;
  });
  callbacks.add("clear", [&] {
    name->value("");
    message->value("");
    name->take_focus();
    std::cout << "cleared" << std::endl;
  });
  // A menu item's callback gets the item (lodra::menuOf(item) is its menu);
  // hiding the last window ends Fl::run().
  callbacks.add("quit", [&] {
    std::cout << "bye" << std::endl;
    window->hide();
  });
  // Every name the description uses and the set does not give, with its line.
  std::cerr << gui.bind(callbacks);

  window->show();
  return Fl::run();
  // The GUI deletes every widget it built when it goes out of scope.
}

// Loads a description, finds its widgets by id and gives them FLTK callbacks:
// a button and the Enter key in an input greet, menu items clear and quit.
// Each callback also says on standard output what it did.
//
//   lodra-callbacks [FILE]    (FILE defaults to examples/callbacks.xml)
#include <iostream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

namespace {

// The widgets the callbacks use. They belong to the GUI, not to this struct.
struct Form {
  Fl_Window* window;
  Fl_Input* name;
  Fl_Output* message;
};

void greet(Fl_Widget*, void* data) {
  auto* form = static_cast<Form*>(data);
  std::string name = form->name->value();
  std::string reply = "Hello, " + (name.empty() ? std::string("stranger") : name) + "!";
  form->message->value(reply.c_str());
  std::cout << reply << std::endl;
}

void clear(Fl_Widget*, void* data) {
  auto* form = static_cast<Form*>(data);
  form->name->value("");
  form->message->value("");
  form->name->take_focus();
  std::cout << "cleared" << std::endl;
}

// Hiding the last window ends Fl::run().
void quit(Fl_Widget*, void* data) {
  std::cout << "bye" << std::endl;
  static_cast<Form*>(data)->window->hide();
}

// The widget with `id`, as a T; null (and a message) when it is missing or of another class.
template <class T>
T* need(const lodra::GUI& gui, const char* file, const char* id) {
  T* widget = dynamic_cast<T*>(gui.find(id));
  if (!widget) std::cerr << file << ": no suitable widget with id \"" << id << "\"\n";
  return widget;
}

}  // namespace

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : LODRA_CALLBACKS_XML;
  lodra::GUI gui(file);
  std::cerr << gui.errors();  // "LINE: MESSAGE", one per line; the rest still loads

  Form form{dynamic_cast<Fl_Window*>(gui.root()), need<Fl_Input>(gui, file, "name"),
            need<Fl_Output>(gui, file, "message")};
  auto* button = need<Fl_Button>(gui, file, "greet");
  Fl_Widget* clearItem = need<Fl_Widget>(gui, file, "clear");
  Fl_Widget* quitItem = need<Fl_Widget>(gui, file, "quit");
  if (!form.window) std::cerr << file << ": the top element is not a window\n";
  if (!form.window || !form.name || !form.message || !button || !clearItem || !quitItem) return 1;

  button->callback(greet, &form);
  form.name->callback(greet, &form);
  form.name->when(FL_WHEN_ENTER_KEY_ALWAYS);
  // A menu entry runs its item widget's own callback when it has one.
  clearItem->callback(clear, &form);
  quitItem->callback(quit, &form);

  form.window->show();
  return Fl::run();
  // The GUI deletes every widget it built when it goes out of scope.
}

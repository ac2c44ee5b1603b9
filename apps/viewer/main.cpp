// lodra-viewer: shows an XML description in a window.
#include <iostream>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <lodra/GUI.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << "Usage: " << argv[0] << " file_name.xml";
    return 0;
  }
  auto gui = std::make_unique<lodra::GUI>(argv[1]);
  std::cerr << gui->errors();
  Fl_Widget* root = gui->root();
  if (!root) {
    std::cerr << "no root widget found" << std::endl;
    return 1;
  }

  Fl_Window* window = dynamic_cast<Fl_Window*>(root);
  std::unique_ptr<Fl_Window> wrapper;
  if (!window) {
    // FLTK shows a window of no size as 1x1: the wrapper is at least that big
    // and large enough to show the root where the description placed it.
    int w = root->x() + root->w(), h = root->y() + root->h();
    wrapper = std::make_unique<Fl_Window>(w > 1 ? w : 1, h > 1 ? h : 1);
    wrapper->end();  // its constructor made it the current group
    wrapper->resizable(root);
    wrapper->add(root);
    window = wrapper.get();
  }
  window->show();
  int status = Fl::run();

  // The wrapper must not keep pointing at the root that the document deletes.
  if (wrapper) wrapper->resizable(nullptr);
  gui.reset();
  return status;
}

// lodra-viewer: shows an XML description in a window.
#include <iostream>
#include <memory>
#include <string>

#include <FL/Fl.H>

#include <lodra/GUI.h>
#include <lodra/Plugin.h>

#include "common/ShowRoot.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cout << "Usage: " << argv[0] << " file_name.xml";
    return 0;
  }
  // The program's own tags, for editors that start the viewer (no option:
  // the viewer's command line stays as it is).
  const std::string plugins = lodra::loadEnvironmentPlugins();
  if (!plugins.empty()) {
    std::cerr << "lodra-viewer: " << plugins << '\n';
    return 2;
  }
  auto gui = std::make_unique<lodra::GUI>(argv[1]);
  std::cerr << gui->errors();
  Fl_Widget* root = gui->root();
  if (!root) {
    std::cerr << "no root widget found" << std::endl;
    return 1;
  }

  lodra::apps::ShownRoot shown(root);
  shown.window()->show();
  int status = Fl::run();

  shown.release();
  gui.reset();
  return status;
}

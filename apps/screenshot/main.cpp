// lodra-screenshot: shows a description as the viewer does, waits until it
// is drawn, and writes what the window shows as a binary PPM image.
//   lodra-screenshot FILE OUT.ppm
#include <cstdio>
#include <iostream>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <lodra/GUI.h>

#include "common/ShowRoot.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lodra-screenshot FILE OUT.ppm\n";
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
  Fl_Window* window = shown.window();
  window->show();
  // Let the server map the window and every widget draw itself.
  for (int i = 0; i < 40; ++i) Fl::wait(0.025);
  window->redraw();
  Fl::flush();
  for (int i = 0; i < 10; ++i) Fl::wait(0.025);

  int w = window->w(), h = window->h();
  window->make_current();
  std::unique_ptr<unsigned char[]> pixels(fl_read_image(nullptr, 0, 0, w, h));
  int status = 1;
  if (!pixels) {
    std::cerr << "could not read the window\n";
  } else if (FILE* out = std::fopen(argv[2], "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    bool ok = std::fwrite(pixels.get(), 3, static_cast<std::size_t>(w) * h, out) ==
              static_cast<std::size_t>(w) * h;
    status = std::fclose(out) == 0 && ok ? 0 : 1;
  } else {
    std::perror(argv[2]);
  }
  window->hide();
  shown.release();
  gui.reset();
  return status;
}

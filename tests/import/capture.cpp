// Shows a window and writes its pixels as a PPM file, once it is drawn.
// Built twice: with LODRA_CAPTURE_FLUID beside the code that `fluid -c`
// wrote for a design (the window is lodra_show_root(N)), and without it as
// lodra's side, which loads a description. lodra's build also compares two
// PPM files and prints how many pixels differ.
//   lodra-fluid-NAME N OUT.ppm
//   lodra-test-capture FILE.xml OUT.ppm
//   lodra-test-capture --compare A.ppm B.ppm
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#ifdef LODRA_CAPTURE_FLUID
Fl_Window* lodra_show_root(int n);
#else
#include <lodra/GUI.h>
#endif

namespace {

void stopClocks(Fl_Widget* widget) {
  if (auto* clock = dynamic_cast<Fl_Clock_Output*>(widget)) clock->value(10, 8, 36);
  if (Fl_Group* group = widget->as_group())
    for (int i = 0; i < group->children(); ++i)
      stopClocks(group->child(i));
}

bool capture(Fl_Window* window, const char* path) {
  // Both sides in the same place, away from the pointer: which widget has
  // the keyboard focus (drawn) must not depend on where a window lands.
  fl_open_display();
  XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0,
               DisplayWidth(fl_display, fl_screen) - 1, DisplayHeight(fl_display, fl_screen) - 1);
  XSync(fl_display, False);
  window->position(0, 0);
  window->show();
  // Mapped and drawn: without a window manager the map can come late.
  for (int i = 0; i < 100 && !(window->shown() && window->visible() && !window->damage()); ++i)
    Fl::wait(0.05);
  for (int i = 0; i < 10; ++i)
    Fl::wait(0.02);
  // Clocks show the time of the capture, which differs between the two.
  stopClocks(window);
  window->redraw();
  Fl::flush();
  int w = window->w(), h = window->h();
  window->make_current();
  std::unique_ptr<unsigned char[]> pixels(fl_read_image(nullptr, 0, 0, w, h));
  if (!pixels) return false;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << w << " " << h << "\n255\n";
  out.write(reinterpret_cast<const char*>(pixels.get()), std::streamsize(3) * w * h);
  return static_cast<bool>(out);
}

#ifndef LODRA_CAPTURE_FLUID
bool readPpm(const char* path, int& w, int& h, std::string& pixels) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  if (!in || magic != "P6" || max != 255) return false;
  pixels.resize(static_cast<std::size_t>(w) * h * 3);
  in.read(&pixels[0], static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(in);
}

// "N W H D": the pixels that differ, counting every pixel outside the smaller
// of the two as differing, the size of the larger, and the pixels of the
// first unlike its corner (0 for a window that shows nothing).
int compare(const char* a, const char* b) {
  int wa, ha, wb, hb;
  std::string pa, pb;
  if (!readPpm(a, wa, ha, pa) || !readPpm(b, wb, hb, pb)) {
    std::cerr << "cannot read " << a << " or " << b << "\n";
    return 2;
  }
  int w = std::max(wa, wb), h = std::max(ha, hb);
  long long differ = 0, drawn = 0;
  for (std::size_t i = 3; i + 3 <= pa.size(); i += 3)
    if (pa.compare(i, 3, pa, 0, 3) != 0) ++drawn;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x >= wa || y >= ha || x >= wb || y >= hb) {
        ++differ;
        continue;
      }
      const char* p = &pa[(static_cast<std::size_t>(y) * wa + x) * 3];
      const char* q = &pb[(static_cast<std::size_t>(y) * wb + x) * 3];
      if (std::memcmp(p, q, 3) != 0) ++differ;
    }
  std::cout << differ << " " << w << " " << h << " " << drawn << "\n";
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef LODRA_CAPTURE_FLUID
  if (argc != 3) return 2;
  Fl_Window* window = lodra_show_root(std::atoi(argv[1]));
  if (!window) return 1;
  return capture(window, argv[2]) ? 0 : 1;
#else
  if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) return compare(argv[2], argv[3]);
  if (argc != 3) return 2;
  lodra::GUI gui(argv[1]);
  std::cerr << gui.errors();
  auto* window = dynamic_cast<Fl_Window*>(gui.root());
  if (!window) {
    std::cerr << argv[1] << ": the root is no window\n";
    return 1;
  }
  return capture(window, argv[2]) ? 0 : 1;
#endif
}

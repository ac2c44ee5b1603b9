// The pixels of a shown window, read back after it has been drawn.
#ifndef LODRA_TESTS_SCREENSHOT_H
#define LODRA_TESTS_SCREENSHOT_H

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace lodra::test {

struct Rgb {
  int r, g, b;
};

// Shows the window, waits until it is mapped and drawn (without a window
// manager the map can come late) and draws it once more.
inline void showAndDraw(Fl_Window* win) {
  win->show();
  for (int i = 0; i < 100 && !(win->shown() && win->visible() && !win->damage()); ++i)
    Fl::wait(0.05);
  for (int i = 0; i < 10; ++i)
    Fl::wait(0.02);
  win->redraw();
  Fl::flush();
}

// The window's pixels after it has been shown and drawn.
class Screenshot {
 public:
  explicit Screenshot(Fl_Window* win) : w_(win->w()), h_(win->h()) {
    showAndDraw(win);
    win->make_current();
    pixels_.reset(fl_read_image(nullptr, 0, 0, w_, h_));
  }

  // Reads the window, then hides it and lets the server take that in.
  static Screenshot thenHidden(Fl_Window* win) {
    Screenshot shot(win);
    win->hide();
    Fl::wait(0.02);
    return shot;
  }

  // The number of bytes read, three a pixel.
  std::size_t size() const { return static_cast<std::size_t>(w_) * h_ * 3; }
  // The same size and every pixel the same.
  bool operator==(const Screenshot& other) const {
    return w_ == other.w_ && h_ == other.h_ &&
           std::memcmp(pixels_.get(), other.pixels_.get(), size()) == 0;
  }
  bool operator!=(const Screenshot& other) const { return !(*this == other); }

  Rgb at(int x, int y) const {
    const unsigned char* p = pixels_.get() + 3 * (y * w_ + x);
    return {p[0], p[1], p[2]};
  }

  void write(const std::string& name) const {
    mkdir(LODRA_ARTIFACTS, 0755);
    std::string path = std::string(LODRA_ARTIFACTS) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fprintf(f, "P6\n%d %d\n255\n", w_, h_);
      std::fwrite(pixels_.get(), 3, static_cast<size_t>(w_) * h_, f);
      std::fclose(f);
    }
  }

 private:
  struct Free {
    void operator()(unsigned char* p) const { delete[] p; }
  };
  int w_, h_;
  std::unique_ptr<unsigned char[], Free> pixels_;
};

}  // namespace lodra::test

#endif

// The tests' plugin widget: a box filled with its colour, a darker band of
// "shade" pixels at its top, and a caption drawn inside.
#ifndef LODRA_TESTS_SWATCH_H
#define LODRA_TESTS_SWATCH_H

#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

class Swatch : public Fl_Widget {
 public:
  Swatch(int x, int y, int w, int h, const char* label = nullptr) : Fl_Widget(x, y, w, h, label) {
    color(FL_RED);
  }
  void setShade(int pixels) {
    shade_ = pixels;
    redraw();
  }
  int shade() const { return shade_; }

 protected:
  void draw() override {
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    fl_color(FL_BLACK);
    fl_rectf(x(), y(), w(), shade_ < h() ? shade_ : h());
  }

 private:
  int shade_ = 0;
};

#endif

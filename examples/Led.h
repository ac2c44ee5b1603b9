// A widget class of the example's own, a light-emitting diode, and the tag
// that brings it into descriptions:
//
//   <led x="20" y="20" w="40" h="40" color="2" lit="1" label="power"/>
//
// "led" inherits every attribute of "widget" (geometry, color, label,
// tooltip, ...) and adds one of its own, "lit" (also "led.lit").
#ifndef LODRA_EXAMPLES_LED_H
#define LODRA_EXAMPLES_LED_H

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

// A round light in the widget's colour when lit, a dark shade of it when
// not; the label goes below it.
class Led : public Fl_Widget {
 public:
  Led(int x, int y, int w, int h, const char* label = nullptr) : Fl_Widget(x, y, w, h, label) {
    color(FL_GREEN);
    align(FL_ALIGN_BOTTOM);
  }

  bool lit() const { return lit_; }
  void on() { set(true); }
  void off() { set(false); }
  void set(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    redraw();
  }

 protected:
  void draw() override {
    // The parent's background shows around the circle.
    fl_push_clip(x(), y(), w(), h());
    fl_color(parent() ? parent()->color() : FL_BACKGROUND_COLOR);
    fl_rectf(x(), y(), w(), h());
    fl_color(lit_ ? color() : fl_color_average(color(), FL_BLACK, 0.25f));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_DARK3);
    fl_arc(x(), y(), w(), h(), 0, 360);
    fl_pop_clip();
  }

 private:
  bool lit_ = false;
};

// Defines "led" once; true when it is defined (now or before). In the
// plugin library lodra-led (Led.cpp), which the example program links and
// the tools load: lodra-check --plugin build/examples/liblodra-led.so.
bool defineLedTag();

#endif

#include "toolkit/Valuators.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl.H>

#include "toolkit/Geometry.h"

namespace lodra::toolkit {

void slider_size(Fl_Slider* slider, int pixels) {
  if (Extended* e = extended(slider)) {
    State& s = e->state();
    s.sliderSize = pixels;
    s.set |= SetSliderSize;
  }
  applySliderSize(slider);
}

int slider_size(const Fl_Slider* slider) {
  const State* s = peekState(slider);
  return s ? s->sliderSize : 0;
}

int sliderTrack(const Fl_Slider* slider) {
  bool horizontal = slider->type() & FL_HOR_SLIDER;
  long long W = static_cast<long long>(slider->w()) - Fl::box_dw(slider->box());
  long long H = static_cast<long long>(slider->h()) - Fl::box_dh(slider->box());
  if (dynamic_cast<const Fl_Value_Slider*>(slider)) {
    // Fl_Value_Slider::draw() keeps its value text in a box of its own: 35
    // pixels wide beside a horizontal track, 25 high above a vertical one.
    if (horizontal)
      W -= 35;
    else
      H -= 25;
  } else if (dynamic_cast<const Fl_Scrollbar*>(slider)) {
    // Narrower than three arrows, a scrollbar draws none.
    if (horizontal && W >= 3 * H)
      W -= 2 * H;
    else if (!horizontal && H >= 3 * W)
      H -= 2 * W;
  }
  return clampToInt(horizontal ? W : H);
}

void applySliderSize(Fl_Slider* slider) {
  State* s = peekState(slider);
  if (!s || !(s->set & SetSliderSize)) return;
  if (s->sliderSize <= 0) {
    slider->slider_size(0);  // FLTK 1.3's own default
    return;
  }
  int track = sliderTrack(slider);
  s->sliderTrack = track;  // so that a draw on this track keeps what it gets
  // A slider not sized yet keeps the pixels for later and shows a full knob.
  double fraction = track > 0 ? double(s->sliderSize) / track : 1.0;
  if (fraction != slider->slider_size()) slider->slider_size(fraction);
}

void refitSliderSize(Fl_Widget* widget) {
  if (auto* slider = dynamic_cast<Fl_Slider*>(widget)) applySliderSize(slider);
}

void tick_size(Fl_Slider* slider, int pixels) {
  if (Extended* e = extended(slider)) {
    State& s = e->state();
    s.tickSize = pixels;
    s.set |= SetTickSize;
  }
}

int tick_size(const Fl_Slider* slider) {
  const State* s = peekState(slider);
  return s ? s->tickSize : 0;
}

void pagesize(Fl_Scrollbar* scrollbar, int size) {
  if (Extended* e = extended(scrollbar)) {
    State& s = e->state();
    s.pagesize = size;
    s.set |= SetPagesize;
  }
}

int pagesize(const Fl_Scrollbar* scrollbar) {
  const State* s = peekState(scrollbar);
  return s ? s->pagesize : 0;
}

void keepTurnable(Fl_Dial* dial) {
  const double lo = std::min(dial->minimum(), dial->maximum());
  const double hi = std::max(dial->minimum(), dial->maximum());
  const double v = dial->value();
  if (!(v >= lo && v <= hi)) dial->value(std::clamp(v, lo, hi));
}

void ThumbWheel::draw() {
  bool horizontal = type() == FL_HORIZONTAL;
  int inner = (horizontal ? w() : h()) - (horizontal ? Fl::box_dw(box()) : Fl::box_dh(box())) - 1;
  if (inner > 0 && inner < 2) {
    if (damage() & FL_DAMAGE_ALL) draw_box();
    return;
  }
  const double v = value();
  const double turns = step() != 0 ? v / step() : 0;
  if (!(std::fabs(turns) < 1e9)) {
    // One million ridges' worth, keeping the fraction the ridges show.
    set_value(std::isfinite(turns) ? std::fmod(v, step() * 1e6) : 0);
    Fl_Roller::draw();
    set_value(v);
    return;
  }
  Fl_Roller::draw();
}

int Scrollbar::handle(int event) {
  int key = Fl::event_key();
  int page = toolkit::pagesize(this);
  // As in FLTK 1.3, a horizontal scrollbar takes the keys only with focus.
  bool mine = event == FL_KEYBOARD || (event == FL_SHORTCUT && !(type() & FL_HORIZONTAL));
  if (page > 0 && mine && (key == FL_Page_Up || key == FL_Page_Down)) {
    double step = maximum() >= minimum() ? page : -page;
    handle_drag(clamp(value() + (key == FL_Page_Up ? -step : step)));
    return 1;
  }
  return Fl_Scrollbar::handle(event);
}

}  // namespace lodra::toolkit

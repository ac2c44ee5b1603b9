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
  if (auto* scrollbar = dynamic_cast<Fl_Scrollbar*>(slider))
    fraction = largestKnob(scrollbar, fraction);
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

double valuatorValue(const Fl_Valuator* valuator, double value) {
  if (!dynamic_cast<const Fl_Scrollbar*>(valuator)) return value;
  return std::clamp(value, -kMaxScrollbarMagnitude, kMaxScrollbarMagnitude);
}

double largestKnob(const Fl_Scrollbar* scrollbar, double fraction) {
  if (!(fraction < 1.0)) return fraction;
  // range * k / (1 - k) <= M for k <= M / (range + M); FLTK keeps the knob
  // as a float, hence the margin.
  const double range = std::fabs(scrollbar->maximum() - scrollbar->minimum());
  const double largest = kMaxScrollbarMagnitude / (range + kMaxScrollbarMagnitude) * 0.999;
  return std::min(fraction, largest);
}

void refitScrollbarKnob(Fl_Valuator* valuator) {
  if (auto* scrollbar = dynamic_cast<Fl_Scrollbar*>(valuator)) applySliderSize(scrollbar);
}

namespace {

// Beyond this many degrees FLTK's conversions of the angle (to 1/64 degree
// in int for X's arcs) are near their end.
constexpr double kMaxDialAngle = 1e6;

// Fl_Valuator::set_value(), which sets the number without a redraw: a draw
// may change it for the draw only.
struct ValueAccess : Fl_Valuator {
  static void set(Fl_Valuator* v, double value) { (v->*&ValueAccess::set_value)(value); }
};
void setValue(Fl_Valuator* v, double value) {
  ValueAccess::set(v, value);
}

}  // namespace

bool tameForDraw(Fl_Dial* dial, double saved[3]) {
  const double lo = dial->minimum(), hi = dial->maximum(), v = dial->value();
  const double angle = (dial->angle2() - dial->angle1()) * (v - lo) / (hi - lo) + dial->angle1();
  if (std::fabs(angle) <= kMaxDialAngle) return false;  // false for NaN too
  saved[0] = lo;
  saved[1] = hi;
  saved[2] = v;
  if (lo == hi) {
    dial->maximum(lo + 1);
    setValue(dial, lo);
  } else {
    setValue(dial, std::clamp(v, std::min(lo, hi), std::max(lo, hi)));
  }
  return true;
}

void untame(Fl_Dial* dial, const double saved[3]) {
  dial->minimum(saved[0]);
  dial->maximum(saved[1]);
  setValue(dial, saved[2]);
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

namespace {

// The scrollbar whose trough is held down (one pointer: at most one), and
// which way it pages. A static rather than a member, so that scrollbars
// nobody pages cost nothing.
Scrollbar* troughHeld = nullptr;
int troughDirection = 0;

// FLTK 1.3's delays for its own arrows and trough.
constexpr double kFirstRepeat = 0.5;
constexpr double kRepeat = 0.05;

}  // namespace

Scrollbar::~Scrollbar() {
  if (troughHeld == this) stopPaging();
}

void Scrollbar::stopPaging() {
  if (!troughHeld) return;
  Fl::remove_timeout(repeat, troughHeld);
  troughHeld = nullptr;
}

int Scrollbar::troughSide() const {
  // The knob as Fl_Scrollbar::handle() finds it: between the arrows, at
  // least half the scrollbar's thickness long.
  bool horizontal = type() & FL_HORIZONTAL;
  long long pos = horizontal ? x() : y();
  long long len = horizontal ? w() : h();
  long long thick = horizontal ? h() : w();
  if (len >= 3 * thick) {
    pos += thick;
    len -= 2 * thick;
  }
  long long at = (horizontal ? Fl::event_x() : Fl::event_y()) - pos;
  if (at < 0 || at >= len || Fl::event_button() == FL_MIDDLE_MOUSE) return 0;
  long long knob = static_cast<long long>(slider_size() * len + .5);
  if (knob < thick / 2 + 1) knob = thick / 2 + 1;
  double range = maximum() - minimum();
  double fraction = range != 0 ? (Fl_Valuator::value() - minimum()) / range : 0.5;
  long long start = fraction >= 1.0   ? len - knob
                    : fraction <= 0.0 ? 0
                                      : static_cast<long long>(fraction * (len - knob) + .5);
  if (at < start) return -1;
  return at >= start + knob ? 1 : 0;
}

void Scrollbar::page(int direction) {
  double step = maximum() >= minimum() ? pagesize(this) : -pagesize(this);
  handle_drag(clamp(value() + direction * step));
}

void Scrollbar::repeat(void* scrollbar) {
  auto* self = static_cast<Scrollbar*>(scrollbar);
  // The push may have ended without a release reaching the scrollbar (it
  // was hidden, or something took the pointer).
  if (Fl::pushed() != self) {
    troughHeld = nullptr;
    return;
  }
  self->page(troughDirection);
  Fl::add_timeout(kRepeat, repeat, self);
}

int Scrollbar::handle(int event) {
  const bool paged = toolkit::pagesize(this) > 0;
  if (troughHeld == this) {
    // The trough is held: the knob follows no drag, a release ends it.
    if (event == FL_DRAG || event == FL_PUSH) return 1;
    if (event == FL_RELEASE || event == FL_HIDE || event == FL_DEACTIVATE) stopPaging();
  } else if (event == FL_PUSH && paged) {
    if (int side = troughSide()) {
      stopPaging();  // a push elsewhere ended any other
      troughHeld = this;
      troughDirection = side;
      handle_push();
      page(side);
      Fl::add_timeout(kFirstRepeat, repeat, this);
      return 1;
    }
  }
  int key = Fl::event_key();
  // As in FLTK 1.3, a horizontal scrollbar takes the keys only with focus.
  bool mine = event == FL_KEYBOARD || (event == FL_SHORTCUT && !(type() & FL_HORIZONTAL));
  if (paged && mine && (key == FL_Page_Up || key == FL_Page_Down)) {
    page(key == FL_Page_Up ? -1 : 1);
    return 1;
  }
  return SliderAdapt::handle(event);
}

}  // namespace lodra::toolkit

/*
 * Turns the text of class-specific attributes into calls on FLTK widgets, and enters such
 * attributes in a factory. Each public setter hands its arguments to a shared template, naming the
 * widget class, the value type and the function that applies the value. Those small functions give
 * overloaded or toolkit calls one exact signature, which a template argument needs.
 */
#include "catalogue/ClassAttributes.h"

#include <cstring>
#include <ctime>

#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>

#include <lodra/Attributes.h>

#include "toolkit/Valuators.h"

namespace lodra {

void registerClassAttributes(HierarhyWidgetFactory& factory,
                             std::initializer_list<ClassAttribute> attributes) {
  for (const ClassAttribute& a : attributes) {
    factory.addAttribute(a.qualified, a.setter);
    // The qualified name must contain a point, since strchr() gives null without one.
    // "dial.angle1" is entered again as "angle1".
    factory.addAttribute(std::strchr(a.qualified, '.') + 1, a.setter);
    declareKind(a.setter, a.kind);
  }
}

namespace {

// The FLTK 1.3 members are overloaded with their getters; these pick the setter.
void value(Fl_Button* b, bool v) {
  b->value(v);
}
// Fl_Clock_Output::value(ulong) uses localtime() without checking it: a time
// it cannot represent (a year past the range of int) would crash it, so
// such a time leaves the clock as it was.
void time(Fl_Clock_Output* c, long v) {
  // Takes the same route through unsigned long as the value passed below, so the check and the
  // clock see the same number.
  std::time_t t = static_cast<std::time_t>(static_cast<unsigned long>(v));
  if (!std::localtime(&t)) return;
  c->value(static_cast<unsigned long>(v));
}
void soft(Fl_Adjuster* a, int v) {
  a->soft(v);
}
void angle1(Fl_Dial* d, short v) {
  d->angle1(v);
}
void angle2(Fl_Dial* d, short v) {
  d->angle2(v);
}
void spacing(Fl_Pack* p, int v) {
  p->spacing(v);
}
void sliderSize(Fl_Slider* s, int v) {
  // FLTK's own slider_size() takes a fraction from 0 to 1, this one pixels.
  toolkit::slider_size(s, v);
}
void tickSize(Fl_Slider* s, int v) {
  toolkit::tick_size(s, v);
}
void pagesize(Fl_Scrollbar* s, int v) {
  // Without the qualifier this would call itself.
  toolkit::pagesize(s, v);
}

}  // namespace

void buttonSet(Fl_Widget* w, const char* v, WidgetCreator* c) {
  // set() and clear() have no getter overloads, so they need no helper.
  setFlagAttribute<Fl_Button, &Fl_Button::set, &Fl_Button::clear>(w, v, c);
}
void buttonValue(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Button, bool, value>(w, v, c);
}
void clockOutputValue(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Clock_Output, long, time>(w, v, c);
}
void adjusterSoft(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Adjuster, int, soft>(w, v, c);
}
void dialAngle1(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Dial, short, angle1>(w, v, c);
}
void dialAngle2(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Dial, short, angle2>(w, v, c);
}
void sliderSliderSize(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Slider, int, sliderSize>(w, v, c);
}
void sliderTickSize(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Slider, int, tickSize>(w, v, c);
}
void scrollbarPagesize(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Scrollbar, int, pagesize>(w, v, c);
}
void packedGroupSpacing(Fl_Widget* w, const char* v, WidgetCreator* c) {
  setValueAttribute<Fl_Pack, int, spacing>(w, v, c);
}

}  // namespace lodra

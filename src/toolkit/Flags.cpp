#include "toolkit/Flags.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Slider.H>

#include "toolkit/Valuators.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

namespace {

// Sets a flag (which needs State) or clears it (which never allocates).
void flag(Fl_Widget* w, bool State::*field, bool on) {
  State* s = on ? makeState(w) : peekState(w);
  if (s) s->*field = on;
}

bool flag(const Fl_Widget* w, bool State::*field) {
  const State* s = peekState(w);
  return s && s->*field;
}

// FLTK 1.3 keeps the orientation of these classes in bit 0 of type():
// 0 vertical, 1 horizontal (FL_HOR_SLIDER, FL_HORIZONTAL).
bool hasOrientationType(const Fl_Widget* w) {
  return dynamic_cast<const Fl_Slider*>(w) || dynamic_cast<const Fl_Roller*>(w);
}

void orientation(Fl_Widget* w, bool vertical) {
  flag(w, &State::vertical, vertical);
  if (!hasOrientationType(w)) return;
  w->type(static_cast<uchar>((w->type() & ~1) | (vertical ? 0 : 1)));
  refitSliderSize(w);  // the track now runs the other way
}

}  // namespace

void set_selected(Fl_Widget* w) {
  flag(w, &State::selected, true);
}
void clear_selected(Fl_Widget* w) {
  flag(w, &State::selected, false);
}
bool selected(const Fl_Widget* w) {
  return flag(w, &State::selected);
}

void setButtonValue(Fl_Button* b, bool on) {
  bool changed = b->changed();
  b->value(on);
  if (changed) b->set_changed();
}

// A button's state is FLTK 2.0's value flag, which FLTK 1.3 holds as the
// button's value: on a button the flag is that value.
void set_value(Fl_Widget* w) {
  if (auto* b = dynamic_cast<Fl_Button*>(w))
    setButtonValue(b, true);
  else
    flag(w, &State::value, true);
}
void clear_value(Fl_Widget* w) {
  if (auto* b = dynamic_cast<Fl_Button*>(w))
    setButtonValue(b, false);
  else
    flag(w, &State::value, false);
}
bool value(const Fl_Widget* w) {
  if (auto* b = dynamic_cast<const Fl_Button*>(w)) return b->value() != 0;
  return flag(w, &State::value);
}

void set_click_to_focus(Fl_Widget* w) {
  flag(w, &State::clickToFocus, true);
}
void clear_click_to_focus(Fl_Widget* w) {
  flag(w, &State::clickToFocus, false);
}
bool click_to_focus(const Fl_Widget* w) {
  return flag(w, &State::clickToFocus);
}

void set_tab_to_focus(Fl_Widget* w) {
  w->set_visible_focus();
}
void clear_tab_to_focus(Fl_Widget* w) {
  w->clear_visible_focus();
  clear_click_to_focus(w);
}
bool tab_to_focus(const Fl_Widget* w) {
  return const_cast<Fl_Widget*>(w)->visible_focus() != 0;
}

void set_vertical(Fl_Widget* w) {
  orientation(w, true);
}
void set_horizontal(Fl_Widget* w) {
  orientation(w, false);
}
bool vertical(const Fl_Widget* w) {
  // State::vertical is kept too, for code that reads State directly.
  if (hasOrientationType(w)) return !(w->type() & 1);
  return flag(w, &State::vertical);
}

}  // namespace lodra::toolkit

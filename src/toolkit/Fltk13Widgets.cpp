#include "toolkit/Fltk13Widgets.h"

#include <algorithm>
#include <cmath>

#include <FL/Fl_Fill_Slider.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Radio_Light_Button.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Toggle_Button.H>

namespace lodra::toolkit {

namespace {

bool representable(double v, double limit = kMaxNumberMagnitude) {
  return std::fabs(v) <= limit;  // false for NaN
}

// `v` within the range, whichever way round it is written.
double withinRange(double v, double a, double b) {
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace

void radio(Fl_Button* button, bool on) {
  uchar type = FL_NORMAL_BUTTON;
  if (on)
    type = FL_RADIO_BUTTON;
  else if (dynamic_cast<Fl_Light_Button*>(button) || dynamic_cast<Fl_Toggle_Button*>(button))
    type = FL_TOGGLE_BUTTON;
  button->type(type);
}

void niceSlider(Fl_Slider* slider, bool on) {
  if (dynamic_cast<Fl_Scrollbar*>(slider)) return;
  int look = FL_VERT_SLIDER;
  if (on)
    look = FL_VERT_NICE_SLIDER;
  else if (dynamic_cast<Fl_Fill_Slider*>(slider))
    look = FL_VERT_FILL_SLIDER;
  // Bit 0 of type() is the orientation (FL_HOR_SLIDER and the others).
  slider->type(static_cast<uchar>(look | (slider->type() & 1)));
}

void fillSlider(Fl_Slider* slider, bool on) {
  if (dynamic_cast<Fl_Scrollbar*>(slider)) return;
  int look = on ? FL_VERT_FILL_SLIDER : FL_VERT_SLIDER;
  slider->type(static_cast<uchar>(look | (slider->type() & 1)));
}

void downBox(Fl_Widget* widget, Fl_Boxtype box) {
  if (auto* button = dynamic_cast<Fl_Button*>(widget))
    button->down_box(box);
  else if (auto* menu = dynamic_cast<Fl_Menu_*>(widget))
    menu->down_box(box);
  else if (auto* choice = dynamic_cast<Fl_Input_Choice*>(widget))
    choice->down_box(box);
}

void largeStep(Fl_Counter* counter, double step) {
  if (representable(step)) counter->lstep(step);
}

void minimum(Fl_Spinner* spinner, double value) {
  if (representable(value)) spinner->minimum(value);
}

void maximum(Fl_Spinner* spinner, double value) {
  if (representable(value)) spinner->maximum(value);
}

Spinner::~Spinner() {
  // Its arrows are FLTK 1.3.8 repeat buttons, which leave their timeout set
  // when deleted while held (by a callback that deletes its document); see
  // RepeatButton. Inside an inactive spinner, deactivate() does nothing but
  // remove it.
  set_flag(INACTIVE);
  for (int i = 0; i < children(); ++i)
    if (auto* arrow = dynamic_cast<Fl_Repeat_Button*>(child(i))) arrow->deactivate();
}

void Spinner::decimals(bool on) {
  kind_ = on ? Kind::Decimal : Kind::Whole;
  type(on ? FL_FLOAT_INPUT : FL_INT_INPUT);
}

void Spinner::writtenStep(double value) {
  step(value);
  if (kind_ != Kind::Unset) decimals(kind_ == Kind::Decimal);
}

void step(Fl_Spinner* spinner, double value) {
  if (!representable(value, kMaxSpinnerStep)) return;
  if (auto* s = dynamic_cast<Spinner*>(spinner))
    s->writtenStep(value);
  else
    spinner->step(value);
}

void decimals(Fl_Spinner* spinner, bool on) {
  if (auto* s = dynamic_cast<Spinner*>(spinner))
    s->decimals(on);
  else
    spinner->type(on ? FL_FLOAT_INPUT : FL_INT_INPUT);
}

void number(Fl_Spinner* spinner, double value) {
  if (representable(value)) spinner->value(value);
}

Progress::Progress(int x, int y, int w, int h, const char* label)
    : Adapt<Fl_Progress>(x, y, w, h, label),
      minimum_(Fl_Progress::minimum()),
      maximum_(Fl_Progress::maximum()),
      number_(Fl_Progress::value()) {}

void Progress::writtenMinimum(double v) {
  if (!representable(v)) return;
  minimum_ = v;
  apply();
}

void Progress::writtenMaximum(double v) {
  if (!representable(v)) return;
  maximum_ = v;
  apply();
}

void Progress::writtenNumber(double v) {
  if (!representable(v)) return;
  number_ = v;
  apply();
}

void Progress::apply() {
  Fl_Progress::minimum(static_cast<float>(minimum_));
  Fl_Progress::maximum(static_cast<float>(maximum_));
  Fl_Progress::value(static_cast<float>(withinRange(number_, minimum_, maximum_)));
}

void minimum(Fl_Progress* progress, double value) {
  if (auto* p = dynamic_cast<Progress*>(progress))
    p->writtenMinimum(value);
  else if (representable(value))
    progress->minimum(static_cast<float>(value));
}

void maximum(Fl_Progress* progress, double value) {
  if (auto* p = dynamic_cast<Progress*>(progress))
    p->writtenMaximum(value);
  else if (representable(value))
    progress->maximum(static_cast<float>(value));
}

void number(Fl_Progress* progress, double value) {
  if (auto* p = dynamic_cast<Progress*>(progress))
    p->writtenNumber(value);
  else if (representable(value))
    progress->value(
        static_cast<float>(withinRange(value, progress->minimum(), progress->maximum())));
}

namespace {

// Fl_Wizard shows the child it chooses with show(). For a subwindow (or a
// group that holds one) whose window is not shown yet, FLTK 1.3's show()
// reads the window of a window that has none. While the wizard's window is
// not shown, the child is only marked visible, as FLTK marks a subwindow
// whose window is not shown yet: it is shown with that window.
void markShown(Fl_Wizard* wizard, Fl_Widget* child) {
  if (child->visible()) return;
  Fl_Window* window = wizard->window();
  if (!window || !window->shown()) child->set_visible();
}

}  // namespace

bool showChild(Fl_Wizard* wizard, Fl_Widget* child) {
  if (!child || child->parent() != wizard) return false;
  markShown(wizard, child);
  wizard->value(child);
  return true;
}

void showFirst(Fl_Wizard* wizard) {
  const int n = wizard->children();
  if (n == 0) return;
  // With no visible child, Fl_Wizard::value() shows the last one.
  bool anyVisible = false;
  for (int i = 0; i < n && !anyVisible; ++i)
    anyVisible = wizard->child(i)->visible();
  if (!anyVisible) markShown(wizard, wizard->child(n - 1));
  wizard->value();
}

}  // namespace lodra::toolkit

#include "toolkit/WidgetState.h"

#include "toolkit/Appearance.h"

namespace lodra::toolkit {

Defaults snapshotDefaults(Fl_Widget* widget) {
  Defaults d;
  d.box = widget->box();
  d.color = widget->color();
  d.selectionColor = widget->selection_color();
  d.labelcolor = widget->labelcolor();
  d.labelfont = widget->labelfont();
  d.labelsize = widget->labelsize();
  d.labeltype = widget->labeltype();
  readTextAttributes(widget, d);
  return d;
}

void Extended::destroy(State* state) {
  delete state;
}

bool withinXCoordinates(const Fl_Widget* widget) {
  // FLTK's symbols reach a few pixels past the box they are drawn in.
  constexpr long kReach = 64;
  const long x = widget->x(), y = widget->y();
  return x - kReach >= -32768 && y - kReach >= -32768 && x + widget->w() + kReach <= 32767 &&
         y + widget->h() + kReach <= 32767;
}

}  // namespace lodra::toolkit

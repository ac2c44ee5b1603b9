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
  const long x = widget->x(), y = widget->y();
  return x >= -32768 && y >= -32768 && x + widget->w() <= 32767 && y + widget->h() <= 32767;
}

}  // namespace lodra::toolkit

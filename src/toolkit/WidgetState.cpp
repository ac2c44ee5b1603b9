#include "toolkit/WidgetState.h"

#include "toolkit/Appearance.h"
#include "toolkit/Geometry.h"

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
  // The class defaults it points to are a static snapshot shared by the class's widgets, so they
  // stay.
  delete state;
}

bool withinXCoordinates(const Fl_Widget* widget) {
  // FLTK's arrows reach a few pixels past the box they are drawn in.
  return withinXCoordinates(widget->x(), widget->y(), widget->w(), widget->h(), 64);
}

}  // namespace lodra::toolkit

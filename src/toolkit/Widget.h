// The plain widget: draws its box and its label.
#ifndef LODRA_TOOLKIT_WIDGET_H
#define LODRA_TOOLKIT_WIDGET_H

#include <FL/Fl_Box.H>

#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// FLTK 1.3 cannot instantiate Fl_Widget; an Fl_Box draws box and label as
// FLTK 2.0's plain widget does. FLTK 2.0's default style gives it a sunken
// white box (where Fl_Box has none), so that its colour shows.
class Widget : public Adapt<Fl_Box> {
 public:
  Widget(int x, int y, int w, int h, const char* label = nullptr) : Adapt(x, y, w, h, label) {
    box(FL_DOWN_BOX);
    color(FL_WHITE);
    classDefaults<Widget>(this);
  }
};

}  // namespace lodra::toolkit

#endif

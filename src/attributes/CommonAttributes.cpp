#include "attributes/CommonAttributes.h"

#include <lodra/Attributes.h>

#include "toolkit/Geometry.h"
#include "toolkit/Label.h"

namespace lodra {

namespace {

void setLabel(Fl_Widget* w, const char* text, WidgetCreator*) { toolkit::label(w, text); }

}  // namespace

void registerCommonAttributes(HierarhyWidgetFactory& f) {
  struct Row {
    const char* qualified;
    const char* name;
    AttributeSetter setter;
  };
  static const Row rows[] = {
      {"rectangle.x", "x", setValueAttribute<Fl_Widget, int, toolkit::setX>},
      {"rectangle.y", "y", setValueAttribute<Fl_Widget, int, toolkit::setY>},
      {"rectangle.w", "w", setValueAttribute<Fl_Widget, int, toolkit::setW>},
      {"rectangle.h", "h", setValueAttribute<Fl_Widget, int, toolkit::setH>},
      {"widget.label", "label", setLabel},
  };
  for (const Row& r : rows) {
    f.addAttribute(r.qualified, r.setter);
    f.addAttribute(r.name, r.setter);
  }
}

}  // namespace lodra

// A vocabulary plugin of the tests: <swatch shade="N"/> and <swatchRow>, a
// container of them, plus "swatch.caption", a text a person reads.
#include <string>

#include <FL/Fl_Group.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>
#include <lodra/Plugin.h>

#include "Swatch.h"

namespace {

void setCaption(Fl_Widget* w, const char* v, lodra::WidgetCreator*) {
  w->copy_tooltip(lodra::translated(v));
}

}  // namespace

LODRA_PLUGIN() {
  using lodra::Definition;
  if (lodra::defineLeaf<Swatch>("swatch", "widget",
                                {{"shade", lodra::setValueAttribute<Swatch, int, &Swatch::setShade>,
                                  &lodra::kinds::integer},
                                 {"caption", setCaption, &lodra::kinds::text}},
                                "Swatch") != Definition::Defined)
    return 1;
  if (lodra::defineContainer<Fl_Group>("swatchRow", "group", {}, "Fl_Group") != Definition::Defined)
    return 1;
  return 0;
}

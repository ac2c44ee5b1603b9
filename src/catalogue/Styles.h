// Styles by name: the look of a new widget of a tag (FLTK 2.0 names its
// styles after its classes, which are the element names). The format's come
// from the vocabulary table, a tag defined at run time names the look of the
// widget its definition makes.
#ifndef LODRA_CATALOGUE_STYLES_H
#define LODRA_CATALOGUE_STYLES_H

#include <lodra/Factory.h>

namespace lodra {

namespace toolkit {
struct Defaults;
}

// The style of that name, ignoring case: the format's first, then those of
// tags defined at run time; null for an unknown name. Built on first use and
// kept for the rest of the run.
const toolkit::Defaults* findStyle(const char* name);
// The format's style names, in the table's order, ending at a null.
const char* const* styleNames();

// "style": the widget takes the look of the style named; an unknown name
// leaves it as it was.
void setStyle(Fl_Widget* widget, const char* name, WidgetCreator* creator);

}  // namespace lodra

#endif

// The attributes common to every widget, served by the "widget" factory.
#ifndef LODRA_ATTRIBUTES_COMMONATTRIBUTES_H
#define LODRA_ATTRIBUTES_COMMONATTRIBUTES_H

#include <lodra/Attributes.h>
#include <lodra/Factory.h>

#include "attributes/CurrentLoad.h"

namespace lodra {

// The setters of the attributes common to every widget, which the "widget"
// row of the vocabulary table enters (catalogue/Vocabulary.table): geometry,
// flags, named objects, texts, colours and sizes. Each converts its text
// itself; a name that finds nothing leaves the widget as it was.
namespace common {
extern const AttributeSetter x, y, w, h;
extern const AttributeSetter activate, changed, clickToFocus, output, selected, tabToFocus, value,
    visible, vertical, horizontal;
extern const AttributeSetter image, tooltip, label, labelfont, textfont, labeltype;
extern const AttributeSetter color, textcolor, selectionColor, selectionTextcolor, buttoncolor,
    labelcolor, highlightColor, highlightTextcolor;
extern const AttributeSetter labelsize, textsize, leading, scrollbarWidth;
}  // namespace common

// Which of x, y, w and h `setter` sets (0 to 3), or -1 for a setter of any
// other kind. The dispatch gathers a run of them into one resize.
int geometryAxis(AttributeSetter setter);

// Extensions of every element, entered beside the common table
// (catalogue/Extensions.cpp): "context" and "comment", notes on its texts for
// translators. The load reads them before the setters run, so the setters
// themselves change nothing.
void setContext(Fl_Widget* widget, const char* value, WidgetCreator* creator);
void setComment(Fl_Widget* widget, const char* value, WidgetCreator* creator);

// The text a setter shows, through translated() only while the load in
// progress sends its texts there (tested inline).
inline const char* shownText(const char* text) {
  return loadShowsTexts ? translated(text) : text;
}

}  // namespace lodra

#endif

// The attributes common to every widget, served by the "widget" factory.
#ifndef LODRA_ATTRIBUTES_COMMONATTRIBUTES_H
#define LODRA_ATTRIBUTES_COMMONATTRIBUTES_H

#include <lodra/Attributes.h>
#include <lodra/Factory.h>

#include "attributes/CurrentLoad.h"

namespace lodra {

struct AttributeKind;

// An attribute under its qualified name, "class.name" (a literal); its
// short name is the part after the point. `kind` says how its setter
// converts the text (see <lodra/AttributeKind.h>).
struct ClassAttribute {
  const char* qualified;
  AttributeSetter setter;
  const AttributeKind* kind = nullptr;
};

constexpr int kCommonAttributes = 33;
// In registration order; the "widget" row of the catalogue enters them.
extern const ClassAttribute commonAttributes[kCommonAttributes];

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

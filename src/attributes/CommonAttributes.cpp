/*
 * Turns attribute text into calls on an Fl_Widget, through a table that pairs each qualified name
 * with a setter and the kind of value it takes. Numbers, flags, colours and sizes use setter
 * templates instantiated for the table, named objects go through a finder first, and texts pass
 * through shownText. A setter's address is also its identity: geometryAxis recognises the
 * rectangle setters by comparing addresses, so the instantiations written there and in the table
 * have to stay the same.
 */
#include "attributes/CommonAttributes.h"

#include <FL/Fl_Widget.H>

#include <lodra/AttributeKind.h>
#include <lodra/Attributes.h>

#include "toolkit/Appearance.h"
#include "toolkit/Finders.h"
#include "toolkit/Flags.h"
#include "toolkit/Geometry.h"
#include "toolkit/Label.h"

namespace lodra {

namespace {

using namespace lodra::toolkit;

// Named objects: a name that finds nothing leaves the widget as it was.
void setStyle(Fl_Widget* w, const char* name, WidgetCreator*) {
  // The pointer is tested in the condition itself, so applyStyle never gets a null style.
  if (const Defaults* style = findStyle(name)) applyStyle(w, *style);
}

// Looks the symbol up with the label size the widget has at this moment; a label size set
// afterwards does not repeat the lookup here.
void setImage(Fl_Widget* w, const char* name, WidgetCreator*) {
  if (Fl_Image* image = findSymbol(name, w->labelsize())) w->image(image);
}

// `font` starts without a value and is read only when findFont returns true, so the call to
// setLabelfont has to stay inside the condition.
void setLabelfontNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Font font;
  if (findFont(name, font)) setLabelfont(w, font);
}

// The same lookup as for the label font, handed to the text font; an unknown name makes no call at
// all.
void setTextfontNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Font font;
  if (findFont(name, font)) setTextfont(w, font);
}

// An unknown label type is "not set": the default comes back.
void setLabeltypeNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  // Holds a value only after a successful lookup, which is why the failing branch calls
  // resetLabeltype and does not pass `type` on.
  Fl_Labeltype type;
  if (findLabeltype(name, type))
    setLabeltype(w, type);
  else
    resetLabeltype(w);
}

// Texts: shown translated when the load translates; the widget keeps its
// own copy.
void setTooltip(Fl_Widget* w, const char* text, WidgetCreator*) {
  // shownText returns its argument itself when the load does not show its texts, so that case
  // costs one test.
  tooltip(w, shownText(text));
}
void setLabel(Fl_Widget* w, const char* text, WidgetCreator*) {
  label(w, shownText(text));
}

// Each `set` yields an instantiation of its own, and so a separate setter for each colour
// attribute. The text is read as an unsigned int, which is what Fl_Color is.
template <void (*set)(Fl_Widget*, Fl_Color)>
constexpr AttributeSetter colour = setValueAttribute<Fl_Widget, unsigned int, set>;

// The same scheme for sizes, read as float, so "12.5" keeps its fraction up to the toolkit
// function.
template <void (*set)(Fl_Widget*, float)>
constexpr AttributeSetter size = setValueAttribute<Fl_Widget, float, set>;

}  // namespace

// Compares function addresses, so no attribute name is needed: the setter of "rectangle.w" gives
// 2.
int geometryAxis(AttributeSetter setter) {
  // The template arguments have to match the table entry exactly. Were the table to use another
  // value type for x, that would be a different function and the answer would become -1.
  if (setter == setValueAttribute<Fl_Widget, int, setX>) return 0;
  if (setter == setValueAttribute<Fl_Widget, int, setY>) return 1;
  if (setter == setValueAttribute<Fl_Widget, int, setW>) return 2;
  if (setter == setValueAttribute<Fl_Widget, int, setH>) return 3;
  // Also reached by setters that take an int but set something other than the rectangle.
  return -1;
}

// In registration order.
const ClassAttribute commonAttributes[kCommonAttributes] = {
    {"rectangle.x", setValueAttribute<Fl_Widget, int, setX>, &kinds::integer},
    {"rectangle.y", setValueAttribute<Fl_Widget, int, setY>, &kinds::integer},
    {"rectangle.w", setValueAttribute<Fl_Widget, int, setW>, &kinds::integer},
    {"rectangle.h", setValueAttribute<Fl_Widget, int, setH>, &kinds::integer},
    {"widget.activate", setFlagAttribute<Fl_Widget, &Fl_Widget::activate, &Fl_Widget::deactivate>,
     &kinds::boolean},
    {"widget.changed",
     setFlagAttribute<Fl_Widget, &Fl_Widget::set_changed, &Fl_Widget::clear_changed>,
     &kinds::boolean},
    {"widget.click_to_focus", setFlagAttribute<Fl_Widget, set_click_to_focus, clear_click_to_focus>,
     &kinds::boolean},
    {"widget.output", setFlagAttribute<Fl_Widget, &Fl_Widget::set_output, &Fl_Widget::clear_output>,
     &kinds::boolean},
    {"widget.selected", setFlagAttribute<Fl_Widget, set_selected, clear_selected>, &kinds::boolean},
    {"widget.tab_to_focus", setFlagAttribute<Fl_Widget, set_tab_to_focus, clear_tab_to_focus>,
     &kinds::boolean},
    {"widget.value", setFlagAttribute<Fl_Widget, set_value, clear_value>, &kinds::boolean},
    {"widget.visible",
     setFlagAttribute<Fl_Widget, &Fl_Widget::set_visible, &Fl_Widget::clear_visible>,
     &kinds::boolean},
    {"widget.style", setStyle, &kinds::style},
    {"widget.image", setImage, &kinds::symbol},
    {"widget.tooltip", setTooltip, &kinds::text},
    {"widget.labelfont", setLabelfontNamed, &kinds::font},
    {"widget.textfont", setTextfontNamed, &kinds::font},
    {"widget.labeltype", setLabeltypeNamed, &kinds::labelType},
    {"widget.color", colour<setColor>, &kinds::colour},
    {"widget.textcolor", colour<setTextcolor>, &kinds::colour},
    {"widget.selection_color", colour<setSelectionColor>, &kinds::colour},
    {"widget.selection_textcolor", colour<setSelectionTextcolor>, &kinds::colour},
    {"widget.buttoncolor", colour<setButtoncolor>, &kinds::colour},
    {"widget.labelcolor", colour<setLabelcolor>, &kinds::colour},
    {"widget.highlight_color", colour<setHighlightColor>, &kinds::colour},
    {"widget.highlight_textcolor", colour<setHighlightTextcolor>, &kinds::colour},
    {"widget.labelsize", size<setLabelsize>, &kinds::size},
    {"widget.textsize", size<setTextsize>, &kinds::size},
    {"widget.leading", size<setLeading>, &kinds::size},
    // The low 8 bits, by the narrowing of the argument.
    {"widget.scrollbar_width", setValueAttribute<Fl_Widget, unsigned int, setScrollbarWidth>,
     &kinds::unsignedInteger},
    {"widget.vertical", setFlagAttribute<Fl_Widget, set_vertical, set_horizontal>, &kinds::boolean},
    {"widget.horizontal", setFlagAttribute<Fl_Widget, set_horizontal, set_vertical>,
     &kinds::boolean},
    {"widget.label", setLabel, &kinds::text},
};

// Two functions, not one: the load tells the two names apart by their setters.
void setContext(Fl_Widget*, const char*, WidgetCreator*) {}
void setComment(Fl_Widget*, const char*, WidgetCreator*) {}

}  // namespace lodra

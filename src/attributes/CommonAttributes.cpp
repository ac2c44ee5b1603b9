/*
 * Defines the attribute setters that work on a plain Fl_Widget, as pointers with one common
 * signature that attribute tables can hold. Numbers, colours and flags come from templates that
 * convert the text and call a toolkit function or an Fl_Widget member; names of images, fonts and
 * label types are looked up first by the hand-written setters. The setters keep no state, and
 * geometryAxis recognises four of them by address.
 */
#include "attributes/CommonAttributes.h"

#include <FL/Fl_Widget.H>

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
void setImage(Fl_Widget* w, const char* name, WidgetCreator*) {
  // The lookup takes the label size the widget has at this moment, so a size applied afterwards
  // plays no part in it.
  if (Fl_Image* image = findSymbol(name, w->labelsize())) w->image(image);
}

void setLabelfontNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Font font;
  // font has no value until findFont succeeds, so it must not be read outside this branch.
  if (findFont(name, font)) setLabelfont(w, font);
}

void setTextfontNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Font font;
  if (findFont(name, font)) setTextfont(w, font);
}

// An unknown label type is "not set": the default comes back.
void setLabeltypeNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Labeltype type;
  if (findLabeltype(name, type))
    setLabeltype(w, type);
  else
    resetLabeltype(w);
}

// Texts: shown translated when the load translates; the widget keeps its
// own copy.
void setTooltip(Fl_Widget* w, const char* text, WidgetCreator*) {
  tooltip(w, shownText(text));
}
void setLabel(Fl_Widget* w, const char* text, WidgetCreator*) {
  label(w, shownText(text));
}

// Fixes the value type at unsigned int, so a colour setter differs from the next only in the
// toolkit function it calls.
template <void (*set)(Fl_Widget*, Fl_Color)>
constexpr AttributeSetter colour = setValueAttribute<Fl_Widget, unsigned int, set>;

template <void (*set)(Fl_Widget*, float)>
constexpr AttributeSetter size = setValueAttribute<Fl_Widget, float, set>;

}  // namespace

// Equal template arguments name the same function, so these comparisons match common::x to
// common::h only while both places spell the same instantiation. For example, common::w gives 2
// and common::color gives -1.
int geometryAxis(AttributeSetter setter) {
  if (setter == setValueAttribute<Fl_Widget, int, setX>) return 0;
  if (setter == setValueAttribute<Fl_Widget, int, setY>) return 1;
  if (setter == setValueAttribute<Fl_Widget, int, setW>) return 2;
  if (setter == setValueAttribute<Fl_Widget, int, setH>) return 3;
  return -1;
}

namespace common {

// A namespace-scope const is local to its file unless an extern declaration comes first, so a new
// setter needs one in an included header before other files can use it.
const AttributeSetter x = setValueAttribute<Fl_Widget, int, setX>;
const AttributeSetter y = setValueAttribute<Fl_Widget, int, setY>;
const AttributeSetter w = setValueAttribute<Fl_Widget, int, setW>;
const AttributeSetter h = setValueAttribute<Fl_Widget, int, setH>;
const AttributeSetter activate =
    setFlagAttribute<Fl_Widget, &Fl_Widget::activate, &Fl_Widget::deactivate>;
const AttributeSetter changed =
    setFlagAttribute<Fl_Widget, &Fl_Widget::set_changed, &Fl_Widget::clear_changed>;
const AttributeSetter clickToFocus =
    setFlagAttribute<Fl_Widget, set_click_to_focus, clear_click_to_focus>;
const AttributeSetter output =
    setFlagAttribute<Fl_Widget, &Fl_Widget::set_output, &Fl_Widget::clear_output>;
const AttributeSetter selected = setFlagAttribute<Fl_Widget, set_selected, clear_selected>;
const AttributeSetter tabToFocus =
    setFlagAttribute<Fl_Widget, set_tab_to_focus, clear_tab_to_focus>;
const AttributeSetter value = setFlagAttribute<Fl_Widget, set_value, clear_value>;
const AttributeSetter visible =
    setFlagAttribute<Fl_Widget, &Fl_Widget::set_visible, &Fl_Widget::clear_visible>;
// Both orientations use the same two functions in opposite order, so turning one off does what
// turning the other on does. When an element gives both, the one applied last decides.
const AttributeSetter vertical = setFlagAttribute<Fl_Widget, set_vertical, set_horizontal>;
const AttributeSetter horizontal = setFlagAttribute<Fl_Widget, set_horizontal, set_vertical>;
const AttributeSetter image = setImage;
const AttributeSetter tooltip = setTooltip;
const AttributeSetter label = setLabel;
const AttributeSetter labelfont = setLabelfontNamed;
const AttributeSetter textfont = setTextfontNamed;
const AttributeSetter labeltype = setLabeltypeNamed;
const AttributeSetter color = colour<setColor>;
const AttributeSetter textcolor = colour<setTextcolor>;
const AttributeSetter selectionColor = colour<setSelectionColor>;
const AttributeSetter selectionTextcolor = colour<setSelectionTextcolor>;
const AttributeSetter buttoncolor = colour<setButtoncolor>;
const AttributeSetter labelcolor = colour<setLabelcolor>;
const AttributeSetter highlightColor = colour<setHighlightColor>;
const AttributeSetter highlightTextcolor = colour<setHighlightTextcolor>;
const AttributeSetter labelsize = size<setLabelsize>;
const AttributeSetter textsize = size<setTextsize>;
const AttributeSetter leading = size<setLeading>;
// The low 8 bits, by the narrowing of the argument.
const AttributeSetter scrollbarWidth =
    setValueAttribute<Fl_Widget, unsigned int, setScrollbarWidth>;

}  // namespace common

// Two functions, not one: the load tells the two names apart by their setters.
void setContext(Fl_Widget*, const char*, WidgetCreator*) {}
void setComment(Fl_Widget*, const char*, WidgetCreator*) {}

}  // namespace lodra

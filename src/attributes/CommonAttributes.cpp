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
void setStyle(Fl_Widget* w, const char* name, WidgetCreator*) {
  if (const Defaults* style = findStyle(name)) applyStyle(w, *style);
}

void setImage(Fl_Widget* w, const char* name, WidgetCreator*) {
  if (Fl_Image* image = findSymbol(name, w->labelsize())) w->image(image);
}

void setLabelfontNamed(Fl_Widget* w, const char* name, WidgetCreator*) {
  Fl_Font font;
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

// Texts: the widget keeps its own copy.
void setTooltip(Fl_Widget* w, const char* text, WidgetCreator*) {
  tooltip(w, text);
}
void setLabel(Fl_Widget* w, const char* text, WidgetCreator*) {
  label(w, text);
}

template <void (*set)(Fl_Widget*, Fl_Color)>
constexpr AttributeSetter colour = setValueAttribute<Fl_Widget, unsigned int, set>;

template <void (*set)(Fl_Widget*, float)>
constexpr AttributeSetter size = setValueAttribute<Fl_Widget, float, set>;

struct Row {
  const char* qualified;
  const char* name;
  AttributeSetter setter;
};

// In registration order.
const Row rows[] = {
    {"rectangle.x", "x", setValueAttribute<Fl_Widget, int, setX>},
    {"rectangle.y", "y", setValueAttribute<Fl_Widget, int, setY>},
    {"rectangle.w", "w", setValueAttribute<Fl_Widget, int, setW>},
    {"rectangle.h", "h", setValueAttribute<Fl_Widget, int, setH>},
    {"widget.activate", "activate",
     setFlagAttribute<Fl_Widget, &Fl_Widget::activate, &Fl_Widget::deactivate>},
    {"widget.changed", "changed",
     setFlagAttribute<Fl_Widget, &Fl_Widget::set_changed, &Fl_Widget::clear_changed>},
    {"widget.click_to_focus", "click_to_focus",
     setFlagAttribute<Fl_Widget, set_click_to_focus, clear_click_to_focus>},
    {"widget.output", "output",
     setFlagAttribute<Fl_Widget, &Fl_Widget::set_output, &Fl_Widget::clear_output>},
    {"widget.selected", "selected", setFlagAttribute<Fl_Widget, set_selected, clear_selected>},
    {"widget.tab_to_focus", "tab_to_focus",
     setFlagAttribute<Fl_Widget, set_tab_to_focus, clear_tab_to_focus>},
    {"widget.value", "value", setFlagAttribute<Fl_Widget, set_value, clear_value>},
    {"widget.visible", "visible",
     setFlagAttribute<Fl_Widget, &Fl_Widget::set_visible, &Fl_Widget::clear_visible>},
    {"widget.style", "style", setStyle},
    {"widget.image", "image", setImage},
    {"widget.tooltip", "tooltip", setTooltip},
    {"widget.labelfont", "labelfont", setLabelfontNamed},
    {"widget.textfont", "textfont", setTextfontNamed},
    {"widget.labeltype", "labeltype", setLabeltypeNamed},
    {"widget.color", "color", colour<setColor>},
    {"widget.textcolor", "textcolor", colour<setTextcolor>},
    {"widget.selection_color", "selection_color", colour<setSelectionColor>},
    {"widget.selection_textcolor", "selection_textcolor", colour<setSelectionTextcolor>},
    {"widget.buttoncolor", "buttoncolor", colour<setButtoncolor>},
    {"widget.labelcolor", "labelcolor", colour<setLabelcolor>},
    {"widget.highlight_color", "highlight_color", colour<setHighlightColor>},
    {"widget.highlight_textcolor", "highlight_textcolor", colour<setHighlightTextcolor>},
    {"widget.labelsize", "labelsize", size<setLabelsize>},
    {"widget.textsize", "textsize", size<setTextsize>},
    {"widget.leading", "leading", size<setLeading>},
    // The low 8 bits, by the narrowing of the argument.
    {"widget.scrollbar_width", "scrollbar_width",
     setValueAttribute<Fl_Widget, unsigned int, setScrollbarWidth>},
    {"widget.vertical", "vertical", setFlagAttribute<Fl_Widget, set_vertical, set_horizontal>},
    {"widget.horizontal", "horizontal", setFlagAttribute<Fl_Widget, set_horizontal, set_vertical>},
    {"widget.label", "label", setLabel},
};

}  // namespace

void registerCommonAttributes(HierarhyWidgetFactory& f) {
  for (const Row& r : rows) {
    f.addAttribute(r.qualified, r.setter);
    f.addAttribute(r.name, r.setter);
  }
}

}  // namespace lodra

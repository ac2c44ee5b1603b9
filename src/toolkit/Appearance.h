// Colours, fonts, sizes and label types with FLTK 2.0's rules on FLTK 1.3:
// 0 for a colour or a size means "not set" and brings back the default (the
// class's, or the named style's once one is applied); sizes keep the float
// they were given; text attributes go to whichever FLTK 1.3 class has them.
// Values FLTK 1.3 cannot hold are kept in the widget's State. On a widget the
// layer did not build, a 0 and values without an FLTK 1.3 home change nothing.
#ifndef LODRA_TOOLKIT_APPEARANCE_H
#define LODRA_TOOLKIT_APPEARANCE_H

#include <FL/Enumerations.H>

#include <type_traits>

class Fl_Widget;

namespace lodra::toolkit {

struct Defaults;

void setColor(Fl_Widget* widget, Fl_Color c);
void setSelectionColor(Fl_Widget* widget, Fl_Color c);
void setLabelcolor(Fl_Widget* widget, Fl_Color c);
void setTextcolor(Fl_Widget* widget, Fl_Color c);
// Kept by the layer only (FLTK 1.3 has no member for them).
void setSelectionTextcolor(Fl_Widget* widget, Fl_Color c);
void setButtoncolor(Fl_Widget* widget, Fl_Color c);
void setHighlightColor(Fl_Widget* widget, Fl_Color c);
void setHighlightTextcolor(Fl_Widget* widget, Fl_Color c);

// FLTK 1.3 draws the integer part; the float is kept where it has one.
void setLabelsize(Fl_Widget* widget, float size);
void setTextsize(Fl_Widget* widget, float size);
void setLeading(Fl_Widget* widget, float size);

void setLabelfont(Fl_Widget* widget, Fl_Font font);
void setTextfont(Fl_Widget* widget, Fl_Font font);
// Only FLTK 1.3's predefined label types are drawable; anything at or above
// FL_FREE_LABELTYPE is replaced by the default.
void setLabeltype(Fl_Widget* widget, Fl_Labeltype type);
// The widget's default label type (what an unknown name gives).
void resetLabeltype(Fl_Widget* widget);

// The widget's own scrollbar size (never FLTK's global one); 0 is the global.
void setScrollbarWidth(Fl_Widget* widget, unsigned char width);

// Makes the widget look as `style` says: box, colours, fonts, sizes and label
// type, and drops every style value written on it before.
void applyStyle(Fl_Widget* widget, const Defaults& style);

// A style: the visual values of a new widget that `make` builds, outside
// every group (a throw-away widget; needs no display).
Defaults styleOf(Fl_Widget* (*make)());
// Makes a T as a style is taken from it: T(0, 0, 0, 0, nullptr), or T() for
// the classes built without geometry.
template <class T>
Fl_Widget* newForStyle() {
  if constexpr (std::is_constructible_v<T, int, int, int, int, const char*>)
    return new T(0, 0, 0, 0, nullptr);
  else
    return new T();
}

// The values as FLTK 2.0 would report them: the float sizes, the text values
// of classes without text members, the values FLTK 1.3 has no home for.
float labelsize(const Fl_Widget* widget);
float textsize(const Fl_Widget* widget);
float leading(const Fl_Widget* widget);
Fl_Font textfont(const Fl_Widget* widget);
Fl_Color textcolor(const Fl_Widget* widget);
Fl_Color selectionTextcolor(const Fl_Widget* widget);
Fl_Color buttoncolor(const Fl_Widget* widget);
Fl_Color highlightColor(const Fl_Widget* widget);
Fl_Color highlightTextcolor(const Fl_Widget* widget);
unsigned char scrollbarWidth(const Fl_Widget* widget);

// True when the widget's FLTK 1.3 class has text members of its own.
bool hasTextAttributes(const Fl_Widget* widget);
// Copies the widget's FLTK 1.3 text values into `d`, where its class has them.
void readTextAttributes(Fl_Widget* widget, Defaults& d);

}  // namespace lodra::toolkit

#endif

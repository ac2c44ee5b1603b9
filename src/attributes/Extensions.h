// The extension attributes that lodra adds for forms (valuator ranges,
// alignment, box, shortcuts, secret input, images from files): their text
// syntax and their setters. Unlike the format's values, these texts must
// convert whole (blanks around them aside); a text that does not leaves the
// widget as it was.
#ifndef LODRA_ATTRIBUTES_EXTENSIONS_H
#define LODRA_ATTRIBUTES_EXTENSIONS_H

#include <FL/Enumerations.H>

#include <lodra/Factory.h>

namespace lodra {

// A decimal number as C++ writes one in the classic locale: optional sign,
// digits with at most one point, optional exponent ("-2.5", "1e3", ".5").
// No hexadecimal, infinity or NaN.
bool parseNumber(const char* text, double& number);

// A box type by the names the box finder knows, blanks around it aside.
bool parseBox(const char* text, Fl_Boxtype& box);

// A flag: 0 or 1 (leading zeros and a sign allowed, as the format's flags).
bool parseFlag(const char* text, bool& flag);

// FLTK's alignment words joined with "|": center (or centre), top, bottom,
// left, right, inside, clip, wrap, top_left, top_right, bottom_left,
// bottom_right, left_top, right_top, left_bottom, right_bottom,
// text_over_image, image_over_text, text_next_to_image, image_next_to_text,
// image_backdrop. Any case, optionally with FLTK's "FL_ALIGN_" prefix, blanks
// around the words: "left | inside", "FL_ALIGN_TOP|FL_ALIGN_WRAP".
bool parseAlign(const char* text, Fl_Align& align);
// The alignment words, with and without "fl_align_", ending at a null.
const char* const* alignNames();

// A key as people write it: modifiers joined to the key with "+", any case
// ("Ctrl+Q", "Alt+F4", "Shift+Ctrl+S", "F1", "Escape", "Ctrl++"). Modifiers:
// Ctrl (Control), Alt, Shift, Meta (Super, Win). Keys: a single character
// (letters mean their lower case, as FLTK's shortcuts do), F1 to F35, Escape
// (Esc), Enter (Return), Tab, Space, BackSpace, Delete (Del), Insert (Ins),
// Home, End, PageUp (Page_Up, PgUp), PageDown (Page_Down, PgDn), Left, Right,
// Up, Down, Print, Pause, Menu, Plus. "none" is no shortcut (0).
bool parseShortcut(const char* text, int& key);

// A setter that converts the whole text with `parse` and hands the value to
// `set` on the widget as a W; a text that does not convert changes nothing.
// parsed<Fl_Spinner, double, parseNumber, toolkit::step> is an
// AttributeSetter.
template <class W, class T, bool (*parse)(const char*, T&), void (*set)(W*, T)>
void parsed(Fl_Widget* w, const char* text, WidgetCreator*) {
  T value;
  if (parse(text, value)) set(static_cast<W*>(w), value);
}

// The setters, on the classes where FLTK has the value.
void setAlign(Fl_Widget* w, const char* text, WidgetCreator* c);      // Fl_Widget
void setBox(Fl_Widget* w, const char* text, WidgetCreator* c);        // Fl_Widget
void setImageFile(Fl_Widget* w, const char* text, WidgetCreator* c);  // Fl_Widget
void setShortcut(Fl_Widget* w, const char* text, WidgetCreator* c);   // buttons, inputs, items
void setSecret(Fl_Widget* w, const char* text, WidgetCreator* c);     // Fl_Input_
void setMinimum(Fl_Widget* w, const char* text, WidgetCreator* c);    // Fl_Valuator
void setMaximum(Fl_Widget* w, const char* text, WidgetCreator* c);    // Fl_Valuator
void setStep(Fl_Widget* w, const char* text, WidgetCreator* c);       // Fl_Valuator
void setNumber(Fl_Widget* w, const char* text, WidgetCreator* c);     // Fl_Valuator

}  // namespace lodra

#endif

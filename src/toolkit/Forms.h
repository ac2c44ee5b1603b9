// What forms need beyond the format's attributes: valuator ranges, keyboard
// shortcuts, secret text and images read from files.
#ifndef LODRA_TOOLKIT_FORMS_H
#define LODRA_TOOLKIT_FORMS_H

#include <FL/Fl_Input_.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Widget.H>

#include "toolkit/ImageFiles.h"

namespace lodra::toolkit {

// The largest magnitude of a valuator's range, step and number. FLTK 1.3
// writes a valuator's number with "%.*f" into 128-byte buffers without a
// bound (Fl_Valuator::format, called by the value widgets' draw), so a number
// of more than about 115 digits overruns them; a step that large lets a drag
// produce such numbers. 10^15 also keeps whole numbers exact in a double.
constexpr double kMaxValuatorMagnitude = 1e15;

// The valuator's range, step and number; a value beyond
// kMaxValuatorMagnitude changes nothing. The number is kept as given, as
// FLTK 1.3 keeps it, whatever the range: so the order in which the four are
// set does not matter.
void minimum(Fl_Valuator* v, double value);
void maximum(Fl_Valuator* v, double value);
void step(Fl_Valuator* v, double value);
void number(Fl_Valuator* v, double value);

// The key (FLTK's shortcut form: modifiers | key) that presses a button,
// focuses an input or picks a menu item; 0 for none. An item keeps it until
// its menu builds its entries.
void shortcut(Fl_Widget* w, int key);
int shortcut(const Fl_Widget* w);

// Shows the text as dots (FLTK's secret input), or as the class shows it.
// Whether the field is read-only or wraps stays as it was.
void secret(Fl_Input_* input, bool on);

// Reads the image file `name` (readImageFile, ImageFiles.h: PNG, JPEG, GIF,
// BMP, PNM, XPM, XBM) and makes it the widget's image, held until the widget
// is deleted or given another file. A file that is not a regular file or
// cannot be read leaves the widget with no image, and false.
bool imageFile(Fl_Widget* w, const char* name, const ImageFileRules& rules);
// True when the last file given to imageFile could not be read.
bool imageFileUnreadable(const Fl_Widget* w);

}  // namespace lodra::toolkit

#endif

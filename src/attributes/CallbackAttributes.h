// The attributes that name a callback and FLTK's conditions for calling it.
#ifndef LODRA_ATTRIBUTES_CALLBACKATTRIBUTES_H
#define LODRA_ATTRIBUTES_CALLBACKATTRIBUTES_H

#include <lodra/Factory.h>

namespace lodra {

// FLTK's FL_WHEN_ words ("changed", "release", "enter_key", ..., in any
// case, with or without "FL_WHEN_") joined with '|', blanks around each;
// false, and `when` untouched, when a word is none of them.
bool parseWhen(const char* text, int& when);
// Every word parseWhen takes, in lower case, with and without "fl_when_";
// ends with a null.
const char* const* whenNames();

// "when": parseWhen's words. A value with a word that is none of them
// changes nothing, as a value that does not convert.
void setWhen(Fl_Widget* widget, const char* value, WidgetCreator* creator);

// "callback": records the use in the load in progress, which binds it when
// it was given callbacks.
void setCallbackAttribute(Fl_Widget* widget, const char* name, WidgetCreator* creator);

}  // namespace lodra

#endif

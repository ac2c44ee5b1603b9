// Attribute values: text conversion and the two generic setter forms.
#ifndef LODRA_ATTRIBUTES_H
#define LODRA_ATTRIBUTES_H

#include <functional>

#include <lodra/Factory.h>

namespace lodra {

// Converts attribute text as a classic-locale stream extraction of T would:
// leading white space skipped, decimal only, reading stops at the first
// character that cannot continue the number. Text that does not convert
// (no digits, out of range, a sign an unsigned type cannot take, a bool other
// than 0 or 1) gives T's zero value. Defined for bool, int, unsigned int,
// long, short and float.
template <class T>
T fromString(const char* text);

template <>
LODRA_API bool fromString<bool>(const char* text);
template <>
LODRA_API int fromString<int>(const char* text);
template <>
LODRA_API unsigned int fromString<unsigned int>(const char* text);
template <>
LODRA_API long fromString<long>(const char* text);
template <>
LODRA_API short fromString<short>(const char* text);
template <>
LODRA_API float fromString<float>(const char* text);

// For setters of texts that a person reads: `text` as the load in progress
// shows it, that is its translation in the element's "context" when the
// load was given a translator, and `text` itself otherwise (and outside a
// load). The load's observer is told about the text. The result is valid
// until the next call; the setter copies what it keeps.
LODRA_API const char* translated(const char* text);

// A flag attribute: converts the text to bool and calls `onTrue` or `onFalse`
// on the widget, taken as a W without a check. Both are members of W taking
// no argument or functions taking a W*.
template <class W, auto onTrue, auto onFalse>
void setFlagAttribute(Fl_Widget* widget, const char* value, WidgetCreator*) {
  W* w = static_cast<W*>(widget);
  if (fromString<bool>(value))
    std::invoke(onTrue, w);
  else
    std::invoke(onFalse, w);
}

// A value attribute: converts the text to T and hands it to `set`, a member
// of W or a function taking a W* and the value.
template <class W, class T, auto set>
void setValueAttribute(Fl_Widget* widget, const char* value, WidgetCreator*) {
  std::invoke(set, static_cast<W*>(widget), fromString<T>(value));
}

}  // namespace lodra

#endif

/*
 * Turns the text of "when" into FLTK's condition flags and passes a callback's name to the load in
 * progress. One word table serves both the parser and the list of accepted names, so a word added
 * there reaches both.
 */
#include "attributes/CallbackAttributes.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include "attributes/CurrentLoad.h"
#include "attributes/WordNames.h"

namespace lodra {

namespace {

const Word kWhenWords[] = {
    {"never", FL_WHEN_NEVER},
    {"changed", FL_WHEN_CHANGED},
    {"not_changed", FL_WHEN_NOT_CHANGED},
    {"release", FL_WHEN_RELEASE},
    {"release_always", FL_WHEN_RELEASE_ALWAYS},
    {"enter_key", FL_WHEN_ENTER_KEY},
    {"enter_key_always", FL_WHEN_ENTER_KEY_ALWAYS},
    {"enter_key_changed", FL_WHEN_ENTER_KEY_CHANGED},
};

}  // namespace

bool parseWhen(const char* text, int& when) {
  return parseWords(kWhenWords, "fl_when_", text, when);
}

const char* const* whenNames() {
  static const WordNames names(kWhenWords, "fl_when_");
  return names.names();
}

void setWhen(Fl_Widget* widget, const char* value, WidgetCreator*) {
  // No initial value is needed: flags is read only after parseWhen succeeds.
  int flags;
  if (parseWhen(value, flags)) widget->when(static_cast<Fl_When>(flags));
}

void setCallbackAttribute(Fl_Widget* widget, const char* name, WidgetCreator*) {
  // Outside a load the name is dropped.
  if (currentLoad) currentLoad->useCallback(widget, name);
}

}  // namespace lodra

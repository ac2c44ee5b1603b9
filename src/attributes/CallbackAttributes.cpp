#include "attributes/CallbackAttributes.h"

#include <cctype>
#include <cstring>

#include <strings.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

#include "attributes/CurrentLoad.h"
#include "attributes/WordNames.h"

namespace lodra {

namespace {

struct WhenWord {
  const char* name;
  int flags;
};

const WhenWord kWhenWords[] = {
    {"never", FL_WHEN_NEVER},
    {"changed", FL_WHEN_CHANGED},
    {"not_changed", FL_WHEN_NOT_CHANGED},
    {"release", FL_WHEN_RELEASE},
    {"release_always", FL_WHEN_RELEASE_ALWAYS},
    {"enter_key", FL_WHEN_ENTER_KEY},
    {"enter_key_always", FL_WHEN_ENTER_KEY_ALWAYS},
    {"enter_key_changed", FL_WHEN_ENTER_KEY_CHANGED},
};

// One word of FLTK's FL_WHEN_ set, in any case, with or without the
// "FL_WHEN_" prefix; -1 for anything else.
int whenWord(const char* begin, const char* end) {
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
    --end;
  if (end - begin > 8 && strncasecmp(begin, "fl_when_", 8) == 0) begin += 8;
  std::size_t n = static_cast<std::size_t>(end - begin);
  for (const WhenWord& w : kWhenWords)
    if (std::strlen(w.name) == n && strncasecmp(w.name, begin, n) == 0) return w.flags;
  return -1;
}

}  // namespace

bool parseWhen(const char* text, int& when) {
  int flags = 0;
  for (const char* p = text;;) {
    const char* bar = std::strchr(p, '|');
    const char* end = bar ? bar : p + std::strlen(p);
    int word = whenWord(p, end);
    if (word < 0) return false;
    flags |= word;
    if (!bar) break;
    p = bar + 1;
  }
  when = flags;
  return true;
}

const char* const* whenNames() {
  static const WordNames names(kWhenWords, "fl_when_");
  return names.names();
}

void setWhen(Fl_Widget* widget, const char* value, WidgetCreator*) {
  int flags;
  if (parseWhen(value, flags)) widget->when(static_cast<Fl_When>(flags));
}

void setCallbackAttribute(Fl_Widget* widget, const char* name, WidgetCreator*) {
  if (currentLoad) currentLoad->useCallback(widget, name);
}

}  // namespace lodra

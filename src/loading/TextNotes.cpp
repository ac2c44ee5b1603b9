// The notes for translators ("context" and "comment") of the element being
// built, and the texts its setters show, told to the observer and translated.
#include <cstring>

#include <lodra/Factory.h>
#include <lodra/LoadObserver.h>

#include "loading/ParseContext.h"

namespace lodra {

// The element's "context" and "comment" before its setters run, since they
// may stand after the texts they are about. Each counts where its name
// reaches the level that holds the notes (no nearer level has a name of its
// own so), as the last of its names written wins. The names tell the two
// apart, not their setters, which do the same (nothing) and may share one
// address once a linker folds identical code.
void ParseContext::findTextNotes(const char* name, const char** attributes) {
  context = comment = nullptr;
  auto* factory = dynamic_cast<HierarhyWidgetFactory*>(findFactory(name));
  if (!factory) return;
  const HierarhyWidgetFactory* notes = nullptr;
  for (const char** a = attributes; *a; a += 2) {
    const char* attribute = a[0];
    if (std::strncmp(attribute, "widget.", 7) == 0) attribute += 7;
    bool isContext = std::strcmp(attribute, "context") == 0;
    if (!isContext && std::strcmp(attribute, "comment") != 0) continue;
    if (!notes) notes = factory->levelOf("widget.context");
    if (!notes || factory->levelOf(a[0]) != notes) continue;
    const char* value = *a[1] ? a[1] : nullptr;  // empty: none
    (isContext ? context : comment) = value;
  }
}

// The text a setter shows: told to the observer, translated in the element's
// context. An empty text stays empty (gettext would give its header).
const char* ParseContext::translate(const char* text) {
  if (!*text) return text;
  if (observer) observer->textMet(text, context, comment, line());
  if (!translator) return text;
  translation = translator(text, context);
  return translation.c_str();
}

}  // namespace lodra

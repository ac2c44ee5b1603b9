// The gettext translator: dgettext in the program's domain, with gettext's
// encoding of a context ("CONTEXT\004TEXT", as pgettext builds it).
#include <lodra/LoadOptions.h>

#include <libintl.h>

namespace lodra {

Translator Translator::gettext(const char* domain, const char* folder) {
  if (!domain || !*domain) return Translator();
  std::string name = domain;
  if (folder) bindtextdomain(name.c_str(), folder);
  // FLTK draws UTF-8, whatever the character set of the user's locale.
  bind_textdomain_codeset(name.c_str(), "UTF-8");
  return Translator([name](const char* text, const char* context) -> std::string {
    if (!context) return dgettext(name.c_str(), text);
    std::string key = std::string(context) + '\004' + text;
    const char* found = dgettext(name.c_str(), key.c_str());
    // Without a translation gettext gives back the key it was handed.
    return found == key.c_str() ? std::string(text) : std::string(found);
  });
}

}  // namespace lodra

// What may change the vocabulary, and how the caches over it notice.
#ifndef LODRA_FACTORIES_REGISTRY_H
#define LODRA_FACTORIES_REGISTRY_H

#include <cstdint>
#include <mutex>
#include <string>

#include <lodra/Factory.h>

class Fl_Widget;

namespace lodra {

namespace toolkit {
struct Defaults;
}

// The registry itself, for the code that enters tags.
TagRegistry& writableRegistry();

// Builds the catalogue (the format's tags, then the extensions) unless it is
// built, or being built on this thread. Every entry point that reads the
// registry calls it first, so that a load or a lookup made before the
// catalogue's translation unit is initialised (a document at namespace scope
// elsewhere) finds every tag; the first thread builds it, others wait.
void ensureCatalogue();
// True on the thread that builds the catalogue, while it does: what it
// defines through <lodra/Vocabulary.h> is lodra's own, not a program's.
bool catalogueBuilding();
// These two are defined by the catalogue (src/catalogue/Catalogue.cpp), the
// only functions of a higher folder that this one calls: declared here, so
// that no include runs upward, and called, so that a program linked against
// the static library gets the catalogue with the registry.

// Notes `factory` as one of lodra's own vocabulary, which only a factory
// constructed with replaceTag replaces. Called while the catalogue builds.
void noteOwnFactory(const WidgetFactory& factory);

// The lock that loads, definitions and the building of the indexes over the
// vocabulary hold: one thread at a time reads or changes what they share.
// Recursive, since a setter may define a tag or load another document.
// ensureCatalogue is called before taking it, never while holding it.
std::recursive_mutex& vocabularyLock();

// Counts every change of a tag or an attribute table. A cache over them
// records the count it was built at and is rebuilt when the count differs,
// so it never points at an entry that has been replaced.
extern std::uint64_t vocabularyCount;  // constant-initialised
inline std::uint64_t vocabularyGeneration() {
  return vocabularyCount;
}
void vocabularyChanged();

// The attribute array of the element being built when it is the parser's
// own, and the load it belongs to. expat hands out one pointer per distinct
// attribute name, kept for the parser's whole life, so within one load a
// pointer met with a name always holds that name: the dispatch then trusts a
// pointer it has met in the same load without comparing its text again.
// The dispatch also notes the value of "id" as it walks past it, so that
// the load need not walk the array again.
struct ParserNames {
  const char** attributes;  // null between elements
  std::uint64_t load;       // never 0
  bool walked;              // set by a dispatch that walked the whole array
  const char* id;           // then the value of "id", or null
};
// The names of the load in progress, which owns them (a load started inside
// another points here at its own, and back when it ends); null outside loads.
extern ParserNames* parserNames;  // constant-initialised
// A number for a new load, never given before.
std::uint64_t newLoad();

// Records the name of a level that no tag serves, in parentheses
// ("(valuator)"); a tag's name is not recorded.
void nameLevel(const WidgetFactory& factory, const char* name);
// The name recorded for `factory`, or null.
const char* recordedLevelName(const WidgetFactory* factory);
// The factory recorded under `name`, or null.
const WidgetFactory* recordedLevel(const char* name);

// The name under which listings show a factory that no tag serves: the
// name recorded for it, else (a program's own class) its class name without
// namespaces and without "Factory", in parentheses.
std::string untaggedName(const WidgetFactory* factory);

// The class that the setters of a level of the format take the widget as
// without a check of their own (the table's "setters take" column): the
// level's name, the class's name for messages and its test.
struct LevelClass {
  const char* level;
  const char* widgetClass;
  bool (*is)(const Fl_Widget*);
};
// Defined with the catalogue, from the vocabulary table; null for a level
// whose setters take any widget, and for every level beyond the format's.
const LevelClass* formatLevelClass(const HierarhyWidgetFactory* level);

// The style of a tag defined at run time (the look of the widget its
// definition makes), by a name compared as sameStyleName does; null when
// there is none. Built on first use.
const toolkit::Defaults* definedStyle(const char* name);
// ASCII case-insensitive equality, independent of the locale: how style
// names are compared.
bool sameStyleName(const char* a, const char* b);

// The factory of a tag, or of a level that no tag serves named as listings
// show it ("(valuator)", an ancestor of some tag); null when there is none.
HierarhyWidgetFactory* findLevel(const char* name);

}  // namespace lodra

#endif

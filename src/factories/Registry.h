// What may change the vocabulary, and how the caches over it notice.
#ifndef LODRA_FACTORIES_REGISTRY_H
#define LODRA_FACTORIES_REGISTRY_H

#include <cstdint>
#include <string>

#include <lodra/Factory.h>

namespace lodra {

// The registry itself, for the code that enters tags. Defined with the
// catalogue, so that findFactory brings the whole catalogue into a program
// linked against the static library.
TagRegistry& writableRegistry();

// Counts every change of a tag or an attribute table. A cache over them
// records the count it was built at and is rebuilt when the count differs,
// so it never points at an entry that has been replaced.
extern std::uint64_t vocabularyCount;  // constant-initialised
inline std::uint64_t vocabularyGeneration() {
  return vocabularyCount;
}
void vocabularyChanged();

// The name under which listings show a factory that no tag serves: its
// class name without namespaces and without "Factory", in parentheses
// ("(valuator)").
std::string untaggedName(const WidgetFactory* factory);

// The factory of a tag, or of a level that no tag serves named as listings
// show it ("(valuator)", an ancestor of some tag); null when there is none.
HierarhyWidgetFactory* findLevel(const char* name);

}  // namespace lodra

#endif

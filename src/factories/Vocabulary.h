// What may change the vocabulary, and how the caches over it notice.
#ifndef LODRA_FACTORIES_VOCABULARY_H
#define LODRA_FACTORIES_VOCABULARY_H

#include <cstdint>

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

}  // namespace lodra

#endif

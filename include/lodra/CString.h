// C string helpers shared by every part of lodra.
#ifndef LODRA_CSTRING_H
#define LODRA_CSTRING_H

#include <cstring>

#include <lodra/Export.h>

namespace lodra {

// Orders maps keyed by C strings: exact, byte-wise, case-sensitive.
struct CStringLess {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// A copy of `text` in a new char array (length plus one, made with new[]).
// The receiver releases it with delete[].
LODRA_API char* copyString(const char* text);

}  // namespace lodra

#endif

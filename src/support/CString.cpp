/*
 * Duplicates a non-null C string into a new[] array, freed with delete[].
 */
#include <lodra/CString.h>

#include <cstring>

namespace lodra {

char* copyString(const char* text) {
  std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace lodra

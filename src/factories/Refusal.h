// The one wording of a refusal for depth, shared by the loader's own limit
// and the creators that refuse their element.
#ifndef LODRA_FACTORIES_REFUSAL_H
#define LODRA_FACTORIES_REFUSAL_H

#include <string>

namespace lodra {

// "is nested deeper than LIMIT UNIT": the rest of the message after the
// element's quoted name.
inline std::string nestedDeeperThan(int limit, const char* unit) {
  return "is nested deeper than " + std::to_string(limit) + ' ' + unit;
}

}  // namespace lodra

#endif

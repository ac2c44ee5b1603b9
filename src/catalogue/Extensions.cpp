// The extensions of the vocabulary: each tag or attribute here gives meaning
// to a name that the format leaves open, and is marked as an extension in
// docs/tags.md and the README. Only the public API is used, so that these
// definitions go through the same checks as a program's own.
#include "catalogue/Extensions.h"

#include <lodra/Vocabulary.h>

namespace lodra {

void defineExtensions() {}

}  // namespace lodra

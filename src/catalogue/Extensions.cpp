// The extensions of the vocabulary: each tag or attribute here gives meaning
// to a name that the format leaves open, and is marked as an extension in
// docs/tags.md and the README. Only the public API is used, so that these
// definitions go through the same checks as a program's own.
#include "catalogue/Extensions.h"

#include <lodra/Vocabulary.h>

namespace lodra {

namespace {

std::set<std::string>& definedTags() {
  static std::set<std::string> tags;
  return tags;
}

}  // namespace

void defineExtensions() {
  std::set<std::string> before;
  for (const auto& entry : tagRegistry())
    before.insert(entry.first);
  defineMoreTags();
  for (const auto& entry : tagRegistry())
    if (!before.count(entry.first)) definedTags().insert(entry.first);
}

const std::set<std::string>& extensionTags() {
  return definedTags();
}

}  // namespace lodra

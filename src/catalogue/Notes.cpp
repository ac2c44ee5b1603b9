// What the listing says of each tag and attribute of lodra's vocabulary: the
// meanings written in the rows of the vocabulary table.
#include <cstring>
#include <string>

#include <lodra/AttributeKind.h>
#include <lodra/Factory.h>
#include <lodra/Vocabulary.h>

namespace lodra {

namespace {

struct Note {
  const char* name;
  const char* meaning;
};

// Keyed by the qualified name, which names exactly one setter.
constexpr Note attributeNotes[] = {
#define LODRA_ATTRIBUTE(Name, qualified, setter, kind, meaning) {qualified, meaning},
#define LODRA_EXTENSION(Name, qualified, setter, kind, meaning) {qualified, meaning},
#define LODRA_DEFINED_ATTRIBUTE(Name, qualified, setter, kind, meaning) {qualified, meaning},
#include "catalogue/Vocabulary.table"
};

constexpr Note tagNotes[] = {
#define LODRA_DEFINED_TAG(Name, tag, Parent, Kind, make, fltkClass, Checked, childGroup, \
                          childrenDone, meaning)                                         \
  {tag, meaning},
#include "catalogue/Vocabulary.table"
};

const char* meaningOf(const char* qualified) {
  for (const Note& note : attributeNotes)
    if (std::strcmp(note.name, qualified) == 0) return note.meaning;
  return nullptr;
}

// The kind declared for the setter of a qualified name, which names one
// setter in the whole vocabulary; null when none is declared.
const AttributeKind* declaredKind(const char* qualified) {
  for (const auto& entry : tagRegistry())
    for (auto* f = dynamic_cast<const HierarhyWidgetFactory*>(entry.second); f; f = f->parent()) {
      const AttributeTable* tables[] = {&f->attributes(), extensionAttributes(*f)};
      for (const AttributeTable* table : tables) {
        if (!table) continue;
        if (table->find(qualified) != table->end()) return kindOf(*f, qualified);
      }
    }
  return nullptr;
}

}  // namespace

// The note of an attribute registered by the factory of `tag`, whose own
// names are "tag.name" (and "rectangle.name" for the geometry of "widget").
const char* attributeNote(const char* tag, const char* qualified) {
  const char* point = std::strchr(qualified, '.');
  if (!point) return nullptr;
  // A level that no tag serves lists only its own names.
  if (tag) {
    std::size_t prefix = static_cast<std::size_t>(point - qualified);
    bool own = std::strlen(tag) == prefix && std::strncmp(tag, qualified, prefix) == 0;
    bool geometry =
        std::strcmp(tag, "widget") == 0 && std::strncmp(qualified, "rectangle.", 10) == 0;
    if (!own && !geometry) return nullptr;
  }
  const char* meaning = meaningOf(qualified);
  if (!meaning) return nullptr;
  const AttributeKind* kind = declaredKind(qualified);
  static std::string text;
  text = kind ? std::string(kind->name) + ": " + meaning : meaning;
  return text.c_str();
}

const char* tagNote(const char* tag) {
  for (const Note& note : tagNotes) {
    if (std::strcmp(note.name, tag) != 0) continue;
    static std::string text;
    text = std::string(note.meaning) + " (extension)";
    return text.c_str();
  }
  return nullptr;
}

}  // namespace lodra

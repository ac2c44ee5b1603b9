// The tag registry: tag to factory.
//
// Every start tag looks its name up, in a hash table of the registry's
// entries rather than the ordered map itself. The table is rebuilt when the
// vocabulary has changed since it was built.
#include <lodra/Factory.h>

#include "factories/Registry.h"
#include "support/HashTable.h"

namespace lodra {

namespace {

struct TagSlot {
  const char* key;
  WidgetFactory* factory;
};

class TagIndex {
 public:
  WidgetFactory* find(const char* tag) {
    if (built_ != vocabularyGeneration()) build();
    const TagSlot* slot = table_.find(tag);
    return slot ? slot->factory : nullptr;
  }

 private:
  void build() {
    const TagRegistry& registry = tagRegistry();
    table_.clear();
    table_.reserve(registry.size());
    for (const auto& entry : registry)
      table_.insert(entry.first).factory = entry.second;
    built_ = vocabularyGeneration();
  }

  HashTable<TagSlot> table_;
  std::uint64_t built_ = 0;
};

}  // namespace

// Constant-initialised, so factories may count changes during static
// initialisation in any order.
std::uint64_t vocabularyCount = 1;

void vocabularyChanged() {
  ++vocabularyCount;
}

const TagRegistry& tagRegistry() {
  return writableRegistry();
}

WidgetFactory::WidgetFactory(const char* tag) {
  if (!tag) return;
  writableRegistry()[tag] = this;
  vocabularyChanged();
}

WidgetFactory* findFactory(const char* tag) {
  static TagIndex index;
  return index.find(tag);
}

WidgetCreator* creatorFor(const char* tag, GUI* gui) {
  WidgetFactory* factory = findFactory(tag);
  return factory ? factory->makeCreator(gui) : nullptr;
}

}  // namespace lodra

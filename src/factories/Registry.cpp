// The tag registry: tag to factory.
//
// Every start tag looks its name up. Instead of walking the ordered map with a
// string comparison per level, findFactory asks a hash index of the map that
// points at the factory pointers inside the map's own nodes, so a factory
// registered again under a known tag is seen at once. The index is rebuilt
// when the map has grown. Tags are never removed from the registry, which
// keeps the node pointers valid.
#include <cstdint>
#include <cstring>
#include <vector>

#include <lodra/Factory.h>

namespace lodra {

namespace {

std::uint32_t hashTag(const char* tag) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (; *tag; ++tag)
    h = (h ^ static_cast<unsigned char>(*tag)) * 16777619u;
  return h;
}

class TagIndex {
 public:
  WidgetFactory* find(const TagRegistry& registry, const char* tag) {
    if (registry.size() != size_ || slots_.empty()) build(registry);
    for (std::size_t i = hashTag(tag) & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.tag) return nullptr;
      if (std::strcmp(slot.tag, tag) == 0) return *slot.factory;
    }
  }

 private:
  struct Slot {
    const char* tag = nullptr;
    WidgetFactory* const* factory = nullptr;  // the value in the map's node
  };

  void build(const TagRegistry& registry) {
    size_ = registry.size();
    std::size_t capacity = 8;
    while (capacity < 2 * size_)
      capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (const auto& entry : registry) {
      std::size_t i = hashTag(entry.first) & mask_;
      while (slots_[i].tag)
        i = (i + 1) & mask_;
      slots_[i] = Slot{entry.first, &entry.second};
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace

WidgetFactory::WidgetFactory(const char* tag) {
  if (tag) tagRegistry()[tag] = this;
}

WidgetFactory* findFactory(const char* tag) {
  static TagIndex index;
  return index.find(tagRegistry(), tag);
}

WidgetCreator* creatorFor(const char* tag, GUI* gui) {
  WidgetFactory* factory = findFactory(tag);
  return factory ? factory->makeCreator(gui) : nullptr;
}

}  // namespace lodra

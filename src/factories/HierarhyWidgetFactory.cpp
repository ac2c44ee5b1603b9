// Attribute dispatch along a factory's parent chain.
//
// Every attribute of every element is looked up by name in each table of the
// element's chain, nearest first; walking the ordered maps costs a string
// comparison per tree level per table. setAttribute and setAttributes instead
// ask a per-factory hash index of every name the chain resolves, built on
// first use. It points at the setters inside the tables' own nodes, so a
// setter replaced in place is seen at once; it is rebuilt whenever a table of
// the chain has grown, so a name added anywhere on the chain (a nearer one
// shadowing a farther one included) is seen too. Entries are never erased
// from the tables, which keeps the node pointers valid.
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <lodra/Factory.h>

namespace lodra {

namespace {

std::uint32_t hashName(const char* name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (; *name; ++name)
    h = (h ^ static_cast<unsigned char>(*name)) * 16777619u;
  return h;
}

class ChainIndex {
 public:
  // True while every table of the chain still has the size it had when the
  // index was built.
  bool current(const HierarhyWidgetFactory* factory) const {
    auto size = sizes_.begin();
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent(), ++size)
      if (size == sizes_.end() || *size != f->attributes().size()) return false;
    return size == sizes_.end();
  }

  void build(const HierarhyWidgetFactory* factory) {
    sizes_.clear();
    std::size_t names = 0;
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
      sizes_.push_back(f->attributes().size());
      names += f->attributes().size();
    }
    std::size_t capacity = 8;
    while (capacity < 2 * names)
      capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    // Nearest table first: a name already entered shadows the farther ones.
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent())
      for (const auto& entry : f->attributes())
        insert(entry.first, &entry.second);
  }

  AttributeSetter find(const char* name) const {
    for (std::size_t i = hashName(name) & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (!slot.name) return nullptr;
      if (std::strcmp(slot.name, name) == 0) return *slot.setter;
    }
  }

 private:
  struct Slot {
    const char* name = nullptr;
    const AttributeSetter* setter = nullptr;  // the value in the table's node
  };

  void insert(const char* name, const AttributeSetter* setter) {
    for (std::size_t i = hashName(name) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (!slot.name) {
        slot = Slot{name, setter};
        return;
      }
      if (std::strcmp(slot.name, name) == 0) return;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::size_t> sizes_;  // table sizes from the factory up
};

// Factories are static objects that live for the whole run (they are never
// deleted during one), so their addresses identify them.
const ChainIndex& indexFor(const HierarhyWidgetFactory* factory) {
  static std::unordered_map<const HierarhyWidgetFactory*, ChainIndex> indexes;
  ChainIndex& index = indexes[factory];
  if (!index.current(factory)) index.build(factory);
  return index;
}

bool isId(const char* name) {
  return name[0] == 'i' && name[1] == 'd' && name[2] == '\0';
}

}  // namespace

HierarhyWidgetFactory::HierarhyWidgetFactory(const char* tag, HierarhyWidgetFactory* parent)
    : WidgetFactory(tag), parent_(parent) {}

void HierarhyWidgetFactory::addAttribute(const char* name, AttributeSetter function) {
  attributes_[name] = function;
}

AttributeSetter HierarhyWidgetFactory::findSetter(const char* name) const {
  for (const HierarhyWidgetFactory* factory = this; factory; factory = factory->parent_) {
    auto found = factory->attributes_.find(name);
    if (found != factory->attributes_.end()) return found->second;
  }
  return nullptr;
}

const HierarhyWidgetFactory* HierarhyWidgetFactory::findLevel(const char* name) const {
  for (const HierarhyWidgetFactory* factory = this; factory; factory = factory->parent_)
    if (factory->attributes_.count(name)) return factory;
  return nullptr;
}

void HierarhyWidgetFactory::setAttribute(Fl_Widget* widget, const char* name, const char* value,
                                         WidgetCreator* creator) {
  if (AttributeSetter setter = indexFor(this).find(name)) setter(widget, value, creator);
}

void HierarhyWidgetFactory::setAttributes(Fl_Widget* widget, const char** attributes,
                                          WidgetCreator* creator) {
  const ChainIndex& index = indexFor(this);
  for (; *attributes; attributes += 2) {
    if (isId(attributes[0])) continue;
    if (AttributeSetter setter = index.find(attributes[0])) setter(widget, attributes[1], creator);
  }
}

}  // namespace lodra

// Attribute dispatch along a factory's parent chain.
//
// Every attribute of every element is looked up by name in each table of the
// element's chain, nearest first; walking the ordered maps would cost a
// string comparison per tree level per table. Each factory instead keeps a
// hash table of every name its chain resolves, with the setter it reaches,
// built on first use and rebuilt when the vocabulary has changed since
// (a setter replaced, a name added anywhere on the chain). Each level's
// extension table (factories/Extensions.h) counts as part of its level, after
// the level's own names.
#include <cstdint>
#include <memory>
#include <mutex>

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <lodra/Attributes.h>
#include <lodra/Factory.h>

#include "attributes/CommonAttributes.h"
#include "attributes/Decimal.h"
#include "factories/Extensions.h"
#include "factories/FactoryData.h"
#include "factories/Registry.h"
#include "support/HashTable.h"
#include "toolkit/Geometry.h"

namespace lodra {

struct AttributeSlot {
  const char* key;
  AttributeSetter setter;
  int axis;      // geometryAxis(setter)
  unsigned bit;  // 1 << axis for geometry, else 0
};

// Load numbers that no load has (newLoad counts up from 1): the one that
// looks up names that are not the parser's, and the one their entries keep.
constexpr std::uint64_t kNoLoad = 0;
constexpr std::uint64_t kUntrusted = ~std::uint64_t{0};

class ChainIndex {
 public:
  bool current() const { return built_ == vocabularyGeneration(); }

  void build(const HierarhyWidgetFactory* factory) {
    std::size_t names = 0;
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
      names += f->attributes().size();
      if (const AttributeTable* extensions = extensionAttributes(*f)) names += extensions->size();
    }
    table_.clear();
    table_.reserve(names);
    for (Recent& r : recent_)
      r = {};
    // Nearest table first: a name already entered shadows the farther ones.
    for (const HierarhyWidgetFactory* f = factory; f; f = f->parent()) {
      enter(f->attributes());
      if (const AttributeTable* extensions = extensionAttributes(*f)) enter(*extensions);
    }
    built_ = vocabularyGeneration();
  }

  AttributeSetter find(const char* name) const {
    const AttributeSlot* slot = table_.find(name);
    return slot ? slot->setter : nullptr;
  }
  // The slot of `name` if its pointer was met before. expat hands every
  // element the same pointer for the same attribute name, so the slots of
  // recent name pointers are kept: a pointer met before costs a comparison
  // of the text with the slot's key instead of hashing it, and nothing more
  // when it was met in the same load (`load`; kNoLoad for names from elsewhere).
  // Otherwise only the text decides, so a pointer that now holds another
  // name just misses.
  const AttributeSlot* recent(const char* name, std::uint64_t load) const {
    Recent& r = recentFor(name);
    if (r.name != name) return nullptr;
    if (r.load == load) return r.slot;  // never for names from elsewhere
    if (!sameText(r.slot->key, name)) return nullptr;
    r.load = load == kNoLoad ? kUntrusted : load;
    return r.slot;
  }
  // The slot of `name` from the table, kept as recent when there is one.
  const AttributeSlot* slot(const char* name, std::uint64_t load) const {
    const AttributeSlot* s = table_.find(name);
    if (s) recentFor(name) = {name, s, load == kNoLoad ? kUntrusted : load};
    return s;
  }

 private:
  void enter(const AttributeTable& table) {
    for (const auto& entry : table) {
      bool added = false;
      AttributeSlot& slot = table_.insert(entry.first, &added);
      if (added) {
        slot.setter = entry.second;
        slot.axis = geometryAxis(entry.second);
        slot.bit = slot.axis >= 0 ? 1u << slot.axis : 0u;
      }
    }
  }

  struct Recent {
    const char* name;
    const AttributeSlot* slot;
    std::uint64_t load;  // the load that met the pointer with this name, or kUntrusted
  };
  static constexpr int kRecentBits = 5;

  Recent& recentFor(const char* name) const {
    std::uintptr_t p = reinterpret_cast<std::uintptr_t>(name);
    return recent_[(p * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
  }

  HashTable<AttributeSlot> table_;
  std::uint64_t built_ = 0;
  mutable Recent recent_[1 << kRecentBits] = {};
};

namespace {

bool isId(const char* name) {
  return name[0] == 'i' && name[1] == 'd' && name[2] == '\0';
}

}  // namespace

HierarhyWidgetFactory::HierarhyWidgetFactory(const char* tag, HierarhyWidgetFactory* parent,
                                             const char* widgetClass)
    : WidgetFactory(tag), d_(new Data{parent, {}, widgetClass, nullptr}) {}

HierarhyWidgetFactory::HierarhyWidgetFactory(const char* tag, ReplaceTag replace,
                                             HierarhyWidgetFactory* parent, const char* widgetClass)
    : WidgetFactory(tag, replace), d_(new Data{parent, {}, widgetClass, nullptr}) {}

HierarhyWidgetFactory::~HierarhyWidgetFactory() = default;

HierarhyWidgetFactory* HierarhyWidgetFactory::parent() const {
  return d_->parent;
}

const char* HierarhyWidgetFactory::widgetClass() const {
  return d_->widgetClass;
}

const AttributeTable& HierarhyWidgetFactory::attributes() const {
  return d_->attributes;
}

void HierarhyWidgetFactory::addAttribute(const char* name, AttributeSetter function) {
  d_->attributes[name] = function;
  vocabularyChanged();
}

namespace {

// Made or rebuilt out of line, so that the test of every element inlines;
// under the vocabulary's lock, so that two threads never build one at once.
[[gnu::noinline]] const ChainIndex& rebuilt(std::unique_ptr<ChainIndex>& index,
                                            const HierarhyWidgetFactory* f) {
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  if (!index) index = std::make_unique<ChainIndex>();
  if (!index->current()) index->build(f);
  return *index;
}

}  // namespace

// The chain's index, current. Inlined into each lookup.
[[gnu::always_inline]] inline const ChainIndex& chainIndex(std::unique_ptr<ChainIndex>& index,
                                                           const HierarhyWidgetFactory* f) {
  if (index && index->current()) return *index;
  return rebuilt(index, f);
}

AttributeSetter HierarhyWidgetFactory::findSetter(const char* name) const {
  return chainIndex(d_->index, this).find(name);
}

const HierarhyWidgetFactory* HierarhyWidgetFactory::levelOf(const char* name,
                                                            AttributeSetter* setter) const {
  // In the order the index enters the names: each level's own, then its
  // extensions, nearest level first.
  for (const HierarhyWidgetFactory* factory = this; factory; factory = factory->d_->parent) {
    const AttributeTable* tables[] = {&factory->d_->attributes, extensionAttributes(*factory)};
    for (const AttributeTable* table : tables) {
      if (!table) continue;
      auto found = table->find(name);
      if (found == table->end()) continue;
      if (setter) *setter = found->second;
      return factory;
    }
  }
  return nullptr;
}

void HierarhyWidgetFactory::setAttribute(Fl_Widget* widget, const char* name, const char* value,
                                         WidgetCreator* creator) {
  if (AttributeSetter setter = chainIndex(d_->index, this).find(name))
    setter(widget, value, creator);
}

ParserNames* parserNames = nullptr;

std::uint64_t newLoad() {
  static std::uint64_t loads = 0;
  return ++loads;
}

// A run of geometry attributes in a row is applied with one resize when the
// run ends (at any other attribute, or the last one), which leaves the widget
// as the setters one by one would, without a virtual resize() for each. A new
// widget's move to its parent's origin (FLTK 1.3 places it at the window's)
// opens the first run, as x and y of 0. Only a widget without children
// gathers: it ends where the last values put it, whatever the steps.
[[gnu::always_inline]] inline void HierarhyWidgetFactory::dispatch(Fl_Widget* widget,
                                                                   const char** attributes,
                                                                   WidgetCreator* creator,
                                                                   bool place) {
  const ChainIndex& chain = chainIndex(d_->index, this);
  ParserNames* names = parserNames;
  const bool parsed = names && attributes == names->attributes;
  // Names from elsewhere are kept with a load number no load has, and
  // looked up with another one, so that neither is ever trusted.
  const std::uint64_t load = parsed ? names->load : kNoLoad;
  const char* id = nullptr;
  // A container that holds widgets of its own already (the scrollbars of a
  // scroll group or a browser) moves them by each step of its geometry, not
  // only by the last one: it takes the steps one by one, as it always did.
  Fl_Group* group = widget->as_group();
  const bool gather = !group || group->children() == 0;
  if (place && !gather) toolkit::placeAtOrigin(widget);
  int geometry[4] = {0, 0, 0, 0};
  // A top-level window's position is the window system's (as placeAtOrigin
  // has it); a window inside a container starts at its corner.
  bool topLevel = group && group->as_window() && !widget->parent();
  unsigned given = place && gather && !topLevel ? 3u : 0u;
  for (; *attributes; attributes += 2) {
    const AttributeSlot* slot = chain.recent(attributes[0], load);
    if (!slot) {
      if (isId(attributes[0])) {  // never kept as recent
        id = attributes[1];
        continue;
      }
      slot = chain.slot(attributes[0], load);
      if (!slot) continue;
    }
    if (slot->bit && gather) {
      // Four plain digits are within X's range; anything else is clamped to it.
      int& value = geometry[slot->axis];
      if (!plainDecimal<4>(attributes[1], value))
        value = toolkit::clampCoordinate(fromString<int>(attributes[1]));
      given |= slot->bit;
      continue;
    }
    if (given) {
      toolkit::setGeometry(widget, geometry, given);
      given = 0;
    }
    slot->setter(widget, attributes[1], creator);
  }
  if (given) toolkit::setGeometry(widget, geometry, given);
  if (parsed) {
    names->walked = true;
    names->id = id;
  }
}

void HierarhyWidgetFactory::setAttributes(Fl_Widget* widget, const char** attributes,
                                          WidgetCreator* creator) {
  dispatch(widget, attributes, creator, false);
}

void HierarhyWidgetFactory::setNewAttributes(Fl_Widget* widget, const char** attributes,
                                             WidgetCreator* creator) {
  dispatch(widget, attributes, creator, true);
}

}  // namespace lodra

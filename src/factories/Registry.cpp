// The tag registry: tag to factory.
//
// Every start tag looks its name up, in a hash table of the registry's
// entries rather than the ordered map itself. The table is rebuilt when the
// vocabulary has changed since it was built.
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include <FL/Fl.H>

#include <lodra/Factory.h>

#include "factories/Registry.h"
#include "support/Bytes.h"
#include "support/HashTable.h"

namespace lodra {

TagRegistry& writableRegistry() {
  static TagRegistry registry;
  return registry;
}

namespace {

struct TagSlot {
  const char* key;
  WidgetFactory* factory;
};

// The hash table, and before it a table of 512 buckets picked by the length
// and three bytes of the tag: a bucket that one registered tag alone falls
// into answers with one comparison of known length, a tag without any in
// its bucket is unknown at once, and only the tags of a shared bucket are
// hashed whole.
class TagIndex {
 public:
  // No tag (a null pointer) has no factory.
  WidgetFactory* find(const char* tag) {
    if (!tag) return nullptr;
    if (built_ != vocabularyGeneration()) {
      if (catalogueBuilding()) return findInRegistry(tag);
      build();
    }
    std::size_t length = std::strlen(tag);
    const Quick& q = quick_[bucket(tag, length)];
    if (!q.shared) {
      bool same = q.tag && q.length == length && sameBytes(q.tag, tag, length);
      return same ? q.factory : nullptr;
    }
    const TagSlot* slot = table_.find(tag);
    return slot ? slot->factory : nullptr;
  }

 private:
  struct Quick {
    const char* tag;  // the one tag of the bucket, or null
    std::size_t length;
    WidgetFactory* factory;
    bool shared;  // more than one tag: ask the hash table
  };
  static constexpr int kBucketBits = 9;

  static std::size_t bucket(const char* tag, std::size_t length) {
    if (length == 0) return 0;
    auto byte = [&](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(tag[i]));
    };
    std::uint64_t mix = length | byte(0) << 8 | byte(1) << 16 | byte(length - 1) << 24;
    return static_cast<std::size_t>((mix * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
  }

  // While the catalogue defines its tags one by one, each changes the
  // vocabulary: the registry's own map answers, and the index is built once,
  // by the first lookup after.
  [[gnu::noinline]] static WidgetFactory* findInRegistry(const char* tag) {
    const TagRegistry& registry = writableRegistry();
    auto found = registry.find(tag);
    return found == registry.end() ? nullptr : found->second;
  }

  [[gnu::noinline]] void build() {
    // Another thread may be building it: the lock makes it wait, and it
    // builds again only when the vocabulary changed since.
    // The catalogue first, never while holding the lock, which its building
    // takes too.
    ensureCatalogue();
    std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
    if (built_ == vocabularyGeneration()) return;
    const TagRegistry& registry = writableRegistry();
    table_.clear();
    table_.reserve(registry.size());
    for (Quick& q : quick_)
      q = {};
    for (const auto& entry : registry) {
      table_.insert(entry.first).factory = entry.second;
      std::size_t length = std::strlen(entry.first);
      Quick& q = quick_[bucket(entry.first, length)];
      if (q.tag || q.shared)
        q = {nullptr, 0, nullptr, true};
      else
        q = {entry.first, length, entry.second, false};
    }
    built_ = vocabularyGeneration();
  }

  HashTable<TagSlot> table_;
  Quick quick_[1 << kBucketBits] = {};
  std::uint64_t built_ = 0;
};

}  // namespace

// Constant-initialised, so factories may count changes during static
// initialisation in any order.
std::uint64_t vocabularyCount = 1;

void vocabularyChanged() {
  ++vocabularyCount;
}

std::recursive_mutex& vocabularyLock() {
  static std::recursive_mutex lock;
  return lock;
}

const TagRegistry& tagRegistry() {
  ensureCatalogue();
  return writableRegistry();
}

namespace {

// The factories of lodra's own tags: the format's and the extensions.
std::set<const WidgetFactory*>& ownFactories() {
  static std::set<const WidgetFactory*> factories;
  return factories;
}

// Enters `factory` under `tag`, replacing the factory there. After the
// catalogue, so that a program's factory replaces one of its tags whenever it
// is made. Replacing one of lodra's own is said on FLTK's warning unless the
// factory was constructed to do it.
void enterFactory(WidgetFactory& factory, const char* tag, bool replaceOwn) {
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  TagRegistry& registry = writableRegistry();
  if (catalogueBuilding()) {
    ownFactories().insert(&factory);
  } else if (!replaceOwn) {
    auto found = registry.find(tag);
    if (found != registry.end() && ownFactories().count(found->second))
      Fl::warning(
          "lodra: a factory of \"%s\" replaces lodra's own (constructed with lodra::replaceTag, "
          "it does so without this warning)",
          tag);
  }
  registry[tag] = &factory;
  vocabularyChanged();
}

}  // namespace

void noteOwnFactory(const WidgetFactory& factory) {
  ownFactories().insert(&factory);
}

WidgetFactory::WidgetFactory(const char* tag) {
  if (tag) enterFactory(*this, tag, false);
}

WidgetFactory::WidgetFactory(const char* tag, ReplaceTag) {
  if (tag) enterFactory(*this, tag, true);
}

namespace {

// Constant-initialised, so that no guard is tested at every element.
TagIndex tagIndex;

}  // namespace

namespace {

std::map<const WidgetFactory*, const char*>& levelNames() {
  static std::map<const WidgetFactory*, const char*> names;
  return names;
}

}  // namespace

void nameLevel(const WidgetFactory& factory, const char* name) {
  if (name && name[0] == '(') levelNames()[&factory] = name;
}

const char* recordedLevelName(const WidgetFactory* factory) {
  auto found = levelNames().find(factory);
  return found == levelNames().end() ? nullptr : found->second;
}

const WidgetFactory* recordedLevel(const char* name) {
  for (const auto& entry : levelNames())
    if (std::strcmp(entry.second, name) == 0) return entry.first;
  return nullptr;
}

WidgetFactory* findFactory(const char* tag) {
  return tagIndex.find(tag);
}

WidgetCreator* creatorFor(const char* tag, GUI* gui) {
  WidgetFactory* factory = tagIndex.find(tag);
  return factory ? factory->makeCreator(gui) : nullptr;
}

}  // namespace lodra

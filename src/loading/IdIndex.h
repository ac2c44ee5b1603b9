// The ids of a document: an exact, case-sensitive map from id text to widget.
#ifndef LODRA_LOADING_IDINDEX_H
#define LODRA_LOADING_IDINDEX_H

#include <cstddef>

#include <lodra/GUI.h>

#include "support/Arena.h"
#include "support/HashTable.h"

namespace lodra {

// The hash table over key and widget pairs, with the key texts copied into
// an arena: two words and the text per id, whatever the order in which ids
// arrive, all released at once by clear().
class IdIndex {
 public:
  // The widget recorded under exactly `key`, or null.
  Fl_Widget* find(const char* key) const {
    const IdEntry* e = table_.find(key);
    return e ? e->widget : nullptr;
  }
  // Records `widget` under a copy of `key`, replacing an earlier widget.
  void assign(const char* key, Fl_Widget* widget) {
    bool added = false;
    IdEntry& e = table_.insert(key, &added);
    if (added) e.key = keys_.copy(key);
    e.widget = widget;
  }
  std::size_t size() const { return table_.size(); }
  void clear() {
    table_.clear();
    keys_.release();
  }
  // The slot array, free slots (null keys) included.
  const IdEntry* slots() const { return table_.slots(); }
  std::size_t capacity() const { return table_.capacity(); }

 private:
  HashTable<IdEntry> table_;
  Arena keys_;
};

}  // namespace lodra

#endif

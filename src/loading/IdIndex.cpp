#include <lodra/IdIndex.h>

#include <cstdint>
#include <cstring>

namespace lodra {

namespace {

// FNV-1a: ids are short texts, and every byte takes part.
inline std::uint64_t hash(const char* text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    h = (h ^ *p) * 1099511628211ull;
  return h ^ (h >> 29);
}

constexpr std::size_t kFirstCapacity = 16;

}  // namespace

// The slot holding `key`, or the free slot where it belongs. The table is
// never full, so the probe ends.
IdIndex::Entry* IdIndex::slot(const char* key) const {
  std::size_t mask = capacity_ - 1;
  for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
    Entry* e = slots_ + i;
    if (!e->key || std::strcmp(e->key, key) == 0) return e;
  }
}

Fl_Widget* IdIndex::find(const char* key) const {
  if (size_ == 0) return nullptr;
  const Entry* e = slot(key);
  return e->key ? e->widget : nullptr;
}

void IdIndex::assign(const char* key, Fl_Widget* widget) {
  // At most four fifths full: probes stay short and memory stays near two
  // words an id.
  if (5 * (size_ + 1) > 4 * capacity_) grow();
  Entry* e = slot(key);
  if (!e->key) {
    e->key = keys_.copy(key);
    ++size_;
  }
  e->widget = widget;
}

void IdIndex::grow() {
  std::size_t capacity = capacity_ ? 2 * capacity_ : kFirstCapacity;
  Entry* old = slots_;
  std::size_t oldCapacity = capacity_;
  slots_ = new Entry[capacity]();
  capacity_ = capacity;
  for (std::size_t i = 0; i < oldCapacity; ++i)
    if (old[i].key) *slot(old[i].key) = old[i];
  delete[] old;
}

void IdIndex::clear() {
  delete[] slots_;
  slots_ = nullptr;
  capacity_ = size_ = 0;
  keys_.release();
}

}  // namespace lodra

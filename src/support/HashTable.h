// An open-addressing hash table keyed by C strings, with a slot type of its
// user's: the tag index and the attribute index of each factory chain. The
// id index has a table of its own, built for memory (src/loading/IdIndex.cpp),
// and uses only the comparison below.
#ifndef LODRA_SUPPORT_HASHTABLE_H
#define LODRA_SUPPORT_HASHTABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lodra {

// FNV-1a over every byte, folded so that the low bits that pick a slot see
// the high ones too.
inline std::uint64_t hashText(const char* text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    h = (h ^ *p) * 1099511628211ull;
  return h ^ (h >> 29);
}

// Equal texts, compared inline: names and ids are mostly short, and a call
// to strcmp costs more than their few bytes.
inline bool sameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (*a == '\0') return true;
  }
}

// Open addressing with linear probing over a power-of-two array of `Slot`s,
// a struct whose member `const char* key` is null in a free slot; the other
// members are the value. Keys are compared with strcmp, exactly, and held by
// pointer: whoever inserts keeps the text alive (or puts a copy of equal
// text in the slot's key). The table is at most four fifths full, so a
// probe always ends; nothing is erased but by clear().
template <class Slot>
class HashTable {
 public:
  HashTable() = default;
  HashTable(const HashTable&) = delete;
  HashTable& operator=(const HashTable&) = delete;
  ~HashTable() { delete[] slots_; }

  // The slot holding `key`, or null; no key (a null pointer) is held by none.
  const Slot* find(const char* key) const {
    if (size_ == 0 || !key) return nullptr;
    const Slot* s = probe(key);
    return s->key ? s : nullptr;
  }

  // The slot holding `key`. When there was none, a new one is taken, with
  // `key` as its key and the value members value-initialised, and `*added`
  // (if given) is set to true.
  Slot& insert(const char* key, bool* added = nullptr) {
    if (5 * (size_ + 1) > 4 * capacity_) grow(capacity_ ? 2 * capacity_ : kFirstCapacity);
    Slot* s = probe(key);
    bool fresh = !s->key;
    if (fresh) {
      s->key = key;
      ++size_;
    }
    if (added) *added = fresh;
    return *s;
  }

  // Makes room for `count` keys at most half full, for tables that are
  // filled once and then only read: shorter probes for a little memory.
  void reserve(std::size_t count) {
    std::size_t capacity = kFirstCapacity;
    while (capacity < 2 * count)
      capacity *= 2;
    if (capacity > capacity_) grow(capacity);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    delete[] slots_;
    slots_ = nullptr;
    capacity_ = size_ = 0;
  }

  // The slot array, free slots included, for iteration in no order.
  const Slot* slots() const { return slots_; }
  std::size_t capacity() const { return capacity_; }

 private:
  static constexpr std::size_t kFirstCapacity = 16;

  // The slot holding `key`, or the free slot where it belongs.
  Slot* probe(const char* key) const {
    std::size_t mask = capacity_ - 1;
    for (std::size_t i = hashText(key) & mask;; i = (i + 1) & mask) {
      Slot* s = slots_ + i;
      if (!s->key || sameText(s->key, key)) return s;
    }
  }

  void grow(std::size_t capacity) {
    Slot* old = slots_;
    std::size_t oldCapacity = capacity_;
    slots_ = new Slot[capacity]();
    capacity_ = capacity;
    for (std::size_t i = 0; i < oldCapacity; ++i)
      if (old[i].key) *probe(old[i].key) = old[i];
    delete[] old;
  }

  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;  // a power of two, or 0
  std::size_t size_ = 0;
};

}  // namespace lodra

#endif

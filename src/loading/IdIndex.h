// The ids of a document: an exact, case-sensitive map from id text to widget.
#ifndef LODRA_LOADING_IDINDEX_H
#define LODRA_LOADING_IDINDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <lodra/GUI.h>

namespace lodra {

// Open addressing over slots of eight bytes, the key's hash and a reference
// to its entry, at most seven eighths full; the entries (the widget, then the
// key text) follow one another in chunks of about 1 KiB, in the order the
// ids first came. A probe compares texts only when the hashes agree, and
// growing the table moves slots without reading a key. About 8 bytes of
// table and 16 of entry per short id, released at once by clear(). A table
// of 64 KiB or more is mapped on its own: on the heap, the hole it leaves
// when it grows or goes would make glibc merge its free blocks afresh at
// nearly every widget the teardown frees next to it.
class IdIndex {
 public:
  IdIndex() = default;
  IdIndex(const IdIndex&) = delete;
  IdIndex& operator=(const IdIndex&) = delete;
  ~IdIndex() { clear(); }

  // The widget recorded under exactly `key`, or null (also for no key).
  Fl_Widget* find(const char* key) const;
  // Records `widget` under a copy of `key`, replacing an earlier widget.
  void assign(const char* key, Fl_Widget* widget);
  std::size_t size() const { return size_; }
  void clear();

  // The entries in the order their ids first came: `position` 0 is the
  // first; next() fills `entry` with the entry at or after `position` and
  // returns its position, or end() when there is none.
  std::uint64_t next(std::uint64_t position, IdEntry& entry) const;
  std::uint64_t end() const { return used_; }
  // The position after the entry at `position`.
  std::uint64_t after(std::uint64_t position) const;

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t ref;  // 1 + the entry's first unit; 0 in a free slot
  };

  static Slot* newSlots(std::size_t capacity);
  static void deleteSlots(Slot* slots, std::size_t capacity);

  void grow();
  std::uint32_t append(const char* key, std::size_t length, Fl_Widget* widget);
  std::uint64_t* place(std::uint64_t units, std::uint64_t& at);
  std::uint64_t* unit(std::uint64_t index) const;

  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;  // a power of two, or 0
  std::size_t full_ = 0;      // the size at which the table grows: seven eighths
  std::size_t size_ = 0;
  std::vector<std::uint64_t*> chunks_;  // null for a chunk skipped
  std::uint64_t used_ = 0;              // units handed out, skipped chunk tails included
  std::uint64_t* cursor_ = nullptr;     // where the next entry goes, if it fits
  std::uint64_t room_ = 0;              // units from cursor_ to the end of its chunk
};

}  // namespace lodra

#endif

#include "loading/IdIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "support/Bytes.h"
#include "support/HashTable.h"

namespace lodra {

namespace {

// An entry is counted in units of eight bytes: the widget pointer, then the
// key text and its terminating zero, padded to a unit.
std::size_t entryUnits(std::size_t length) {
  return 1 + (length + 1 + 7) / 8;
}

// Entries go into chunks of just under 1 KiB: glibc sorts the small blocks
// freed meanwhile (children arrays outgrown while the tree is built) back
// into its bins before serving any larger request, which a chunk of 1 KiB
// or more would be at every chunk.
constexpr std::uint64_t kChunkUnits = 124;
// The first unit of a chunk tail left unused: no widget pointer has it.
constexpr std::uint64_t kTail = ~std::uint64_t{0};

std::size_t chunkOf(std::uint64_t unit) {
  return static_cast<std::size_t>(unit / kChunkUnits);
}

std::uint64_t chunkStart(std::size_t chunk) {
  return chunk * kChunkUnits;
}

// FNV-1a, as the other tables hash, with the length counted on the way.
std::uint32_t hashAndLength(const char* key, std::size_t& length) {
  std::uint64_t h = 14695981039346656037ull;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(key);
  for (; *p; ++p)
    h = (h ^ *p) * 1099511628211ull;
  length = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(key));
  return static_cast<std::uint32_t>(h ^ (h >> 29));
}

Fl_Widget* widgetAt(const std::uint64_t* entry) {
  Fl_Widget* widget;
  std::memcpy(&widget, entry, sizeof widget);
  return widget;
}

const char* keyAt(const std::uint64_t* entry) {
  return reinterpret_cast<const char*>(entry + 1);
}

// Tables from this size on are mapped (zeroed by the system) rather than
// taken from the heap; see the class comment.
constexpr std::size_t kMappedBytes = 64 * 1024;

}  // namespace

IdIndex::Slot* IdIndex::newSlots(std::size_t capacity) {
  std::size_t bytes = capacity * sizeof(Slot);
  if (bytes < kMappedBytes) return new Slot[capacity]();
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return static_cast<Slot*>(p);
}

void IdIndex::deleteSlots(Slot* slots, std::size_t capacity) {
  std::size_t bytes = capacity * sizeof(Slot);
  if (bytes < kMappedBytes)
    delete[] slots;
  else
    munmap(slots, bytes);
}

std::uint64_t* IdIndex::unit(std::uint64_t index) const {
  std::size_t chunk = chunkOf(index);
  return chunks_[chunk] + (index - chunkStart(chunk));
}

Fl_Widget* IdIndex::find(const char* key) const {
  if (size_ == 0 || !key) return nullptr;
  std::size_t length;
  std::uint32_t hash = hashAndLength(key, length);
  std::size_t mask = capacity_ - 1;
  for (std::size_t i = hash & mask, step = 1;; i = (i + step++) & mask) {
    const Slot& s = slots_[i];
    if (!s.ref) return nullptr;
    if (s.hash == hash) {
      const std::uint64_t* entry = unit(s.ref - 1);
      if (sameText(keyAt(entry), key)) return widgetAt(entry);
    }
  }
}

inline std::uint32_t IdIndex::append(const char* key, std::size_t length, Fl_Widget* widget) {
  std::uint64_t units = entryUnits(length);
  std::uint64_t at = used_;
  std::uint64_t* entry;
  if (units <= room_) {  // the common case: room left in the current chunk
    entry = cursor_;
  } else {
    entry = place(units, at);
  }
  cursor_ = entry + units;
  room_ -= units;
  std::memcpy(entry, &widget, sizeof widget);
  entry[units - 1] = 0;  // the padding after the text
  copyBytes(reinterpret_cast<char*>(entry + 1), key, length + 1);
  used_ = at + units;
  return static_cast<std::uint32_t>(at + 1);
}

void IdIndex::assign(const char* key, Fl_Widget* widget) {
  if (size_ >= full_) grow();
  std::size_t length;
  std::uint32_t hash = hashAndLength(key, length);
  std::size_t mask = capacity_ - 1;
  std::size_t i = hash & mask;
  for (std::size_t step = 1;; i = (i + step++) & mask) {
    Slot& s = slots_[i];
    if (!s.ref) break;
    if (s.hash == hash) {
      std::uint64_t* entry = unit(s.ref - 1);
      if (sameText(keyAt(entry), key)) {
        std::memcpy(entry, &widget, sizeof widget);
        return;
      }
    }
  }
  std::uint32_t ref = append(key, length, widget);
  slots_[i] = {hash, ref};
  ++size_;
}

// The slots move to a table twice as large by their hashes alone. Probes
// step 1, 2, 3... slots on (which visits every slot of a power-of-two table):
// keys that hash close together spread out, and the first steps stay in a
// cache line or two.
void IdIndex::grow() {
  std::size_t capacity = capacity_ ? 2 * capacity_ : 16;
  Slot* slots = newSlots(capacity);
  std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < capacity_; ++i) {
    const Slot& s = slots_[i];
    if (!s.ref) continue;
    std::size_t j = s.hash & mask;
    for (std::size_t step = 1; slots[j].ref; j = (j + step++) & mask) {
    }
    slots[j] = s;
  }
  deleteSlots(slots_, capacity_);
  slots_ = slots;
  capacity_ = capacity;
  full_ = capacity / 8 * 7;
}

// Places an entry where the last one ended, or at the start of the first
// chunk large enough to hold it whole; a chunk tail left unused begins with
// a mark. References are 32 bits wide: past them (ids of more than
// 30 GiB in all) the index reports that memory ran out.

// Where an entry of `units` goes when the current chunk has no room for it;
// `at` becomes its position, and room_ the room from there to its chunk's end.
std::uint64_t* IdIndex::place(std::uint64_t units, std::uint64_t& at) {
  std::size_t chunk = chunkOf(at);
  // A key longer than a chunk has a chunk of its own, as large.
  while (at + units > chunkStart(chunk) + std::max(units, kChunkUnits)) {
    if (chunk < chunks_.size() && chunks_[chunk]) *unit(at) = kTail;
    ++chunk;
    at = chunkStart(chunk);
  }
  if (at + units >= (std::uint64_t{1} << 32)) throw std::bad_alloc();
  if (chunk >= chunks_.size()) chunks_.resize(chunk + 1, nullptr);
  std::uint64_t size = std::max(units, kChunkUnits);
  if (!chunks_[chunk]) chunks_[chunk] = new std::uint64_t[size];
  room_ = chunkStart(chunk) + size - at;
  return unit(at);
}

std::uint64_t IdIndex::next(std::uint64_t position, IdEntry& entry) const {
  while (position < used_) {
    std::size_t chunk = chunkOf(position);
    if (chunk < chunks_.size() && chunks_[chunk]) {
      const std::uint64_t* e = unit(position);
      if (*e != kTail) {
        entry = {keyAt(e), widgetAt(e)};
        return position;
      }
    }
    position = chunkStart(chunk + 1);  // an unused tail, or a chunk skipped
  }
  return used_;
}

std::uint64_t IdIndex::after(std::uint64_t position) const {
  return position + entryUnits(std::strlen(keyAt(unit(position))));
}

void IdIndex::clear() {
  deleteSlots(slots_, capacity_);
  slots_ = nullptr;
  capacity_ = size_ = full_ = 0;
  for (std::uint64_t* chunk : chunks_)
    delete[] chunk;
  chunks_.clear();
  cursor_ = nullptr;
  room_ = 0;
  used_ = 0;
}

}  // namespace lodra

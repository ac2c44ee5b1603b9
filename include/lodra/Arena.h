// Memory that is handed out in small pieces and released all at once: the
// document keeps its id map's nodes and key texts in one.
#ifndef LODRA_ARENA_H
#define LODRA_ARENA_H

#include <cstddef>

namespace lodra {

class Arena {
public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() { release(); }

  void* allocate(std::size_t size, std::size_t align);
  // A copy of `text`, terminating zero included.
  char* copy(const char* text);
  // Frees every piece at once.
  void release();

private:
  struct Chunk {
    Chunk* next;
  };
  void* allocateChunk(std::size_t size, std::size_t align);

  Chunk* chunks_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t chunkSize_ = 0;
};

// A standard allocator over an Arena; freeing is left to Arena::release.
template <class T>
struct ArenaAllocator {
  using value_type = T;
  Arena* arena;

  explicit ArenaAllocator(Arena* a) noexcept : arena(a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.arena) {}
  T* allocate(std::size_t n) {
    return static_cast<T*>(arena->allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T*, std::size_t) noexcept {}
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return arena == other.arena;
  }
  template <class U>
  bool operator!=(const ArenaAllocator<U>& other) const noexcept {
    return arena != other.arena;
  }
};

}  // namespace lodra

#endif

// Memory that is handed out in small pieces and released all at once: the
// document keeps its id texts in one.
#ifndef LODRA_SUPPORT_ARENA_H
#define LODRA_SUPPORT_ARENA_H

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

}  // namespace lodra

#endif

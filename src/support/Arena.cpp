#include "support/Arena.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace lodra {

namespace {

// Chunks grow from 4 KiB to 64 KiB, so that a small document takes little
// and a large one wastes at most part of one chunk.
constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLargestChunk = 65536;

inline char* alignUp(char* p, std::size_t align) {
  auto v = reinterpret_cast<std::uintptr_t>(p);
  return reinterpret_cast<char*>((v + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1));
}

}  // namespace

void* Arena::allocate(std::size_t size, std::size_t align) {
  if (next_) {
    char* p = alignUp(next_, align);
    if (p <= end_ && size <= static_cast<std::size_t>(end_ - p)) {
      next_ = p + size;
      return p;
    }
  }
  return allocateChunk(size, align);
}

void* Arena::allocateChunk(std::size_t size, std::size_t align) {
  chunkSize_ = chunkSize_ == 0 ? kFirstChunk : chunkSize_ * 2;
  if (chunkSize_ > kLargestChunk) chunkSize_ = kLargestChunk;
  const std::size_t header = sizeof(Chunk) + alignof(std::max_align_t);
  // A piece larger than a quarter chunk gets a chunk of its own, so that the
  // chunk being filled goes on serving small pieces.
  const bool alone = size > chunkSize_ / 4;
  const std::size_t bytes = header + align + (alone ? size : chunkSize_);
  auto* chunk = static_cast<Chunk*>(::operator new(bytes));
  char* begin = reinterpret_cast<char*>(chunk) + sizeof(Chunk);
  char* p = alignUp(begin, align);
  if (alone) {
    // Keep filling the current chunk: link the new one behind it.
    if (chunks_) {
      chunk->next = chunks_->next;
      chunks_->next = chunk;
    } else {
      chunk->next = nullptr;
      chunks_ = chunk;
    }
    return p;
  }
  chunk->next = chunks_;
  chunks_ = chunk;
  next_ = p + size;
  end_ = reinterpret_cast<char*>(chunk) + bytes;
  return p;
}

char* Arena::copy(const char* text) {
  std::size_t size = std::strlen(text) + 1;
  auto* p = static_cast<char*>(allocate(size, 1));
  std::memcpy(p, text, size);
  return p;
}

void Arena::release() {
  while (chunks_) {
    Chunk* next = chunks_->next;
    ::operator delete(chunks_);
    chunks_ = next;
  }
  next_ = end_ = nullptr;
  chunkSize_ = 0;
}

}  // namespace lodra

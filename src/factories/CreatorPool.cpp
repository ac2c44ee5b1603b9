// The memory of lodra's creators. One is made and deleted per element, the
// innermost last, so a free list per size class serves nearly every one of
// them from a block the element before it gave back. The blocks stay with
// the pool for the next load; at most as many exist as elements were ever
// open at once. Under AddressSanitizer creators use the heap, so that a
// creator used after its deletion is still caught.
#include "factories/CreatorPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LODRA_CREATOR_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LODRA_CREATOR_POOL 0
#endif
#endif
#ifndef LODRA_CREATOR_POOL
#define LODRA_CREATOR_POOL 1
#endif

namespace lodra {

namespace {

constexpr std::size_t kGrain = 16;   // the alignment operator new promises
constexpr std::size_t kClasses = 8;  // blocks of 16 to 128 bytes
constexpr std::size_t kLargest = kGrain * kClasses;

struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialised: creators may be made during static initialisation.
FreeBlock* freeBlocks[kClasses] = {};

std::size_t sizeClass(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* allocateCreator(std::size_t size) {
  if (LODRA_CREATOR_POOL && size != 0 && size <= kLargest) {
    std::size_t c = sizeClass(size);
    if (FreeBlock* block = freeBlocks[c]) {
      freeBlocks[c] = block->next;
      return block;
    }
    return ::operator new((c + 1) * kGrain);
  }
  return ::operator new(size);
}

void freeCreator(void* block, std::size_t size) {
  if (!block) return;
  if (LODRA_CREATOR_POOL && size != 0 && size <= kLargest) {
    std::size_t c = sizeClass(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeBlocks[c];
    freeBlocks[c] = free;
    return;
  }
  ::operator delete(block);
}

}  // namespace lodra

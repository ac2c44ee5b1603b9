// The memory of lodra's own creators (the catalogue's and those of tags
// defined at run time): one is made and deleted per element, so they come
// from a pool of recycled blocks rather than the general heap. A program's
// own creators use the heap; the pool is no part of the extension API.
#ifndef LODRA_FACTORIES_CREATORPOOL_H
#define LODRA_FACTORIES_CREATORPOOL_H

#include <cstddef>

namespace lodra {

void* allocateCreator(std::size_t size);
void freeCreator(void* block, std::size_t size);

// `Creator`, allocated from the pool. Deleted through a WidgetCreator
// pointer, its virtual destructor gives the block back to the pool with the
// size it was taken with.
template <class Creator>
class Pooled final : public Creator {
 public:
  using Creator::Creator;
  static void* operator new(std::size_t size) { return allocateCreator(size); }
  static void operator delete(void* block, std::size_t size) { freeCreator(block, size); }
};

}  // namespace lodra

#endif

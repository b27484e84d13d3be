/*
 * Picks the heap or a platform block by size, and releases by the same size test, so both calls
 * need the same size.
 */
#include "BulkMemory.h"

#include <cstdlib>
#include <new>

void* AllocateBulk(std::size_t bytes) {
  // A zero-byte request asks malloc for one byte, so a null result can be read as failure.
  void* block = bytes < kSmallestBlockOfItsOwn ? std::malloc(bytes == 0 ? 1 : bytes)
                : SystemCanGive(bytes)         ? MapBulk(bytes)
                                               : nullptr;
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void ReleaseBulk(void* block, std::size_t bytes) noexcept {
  if (bytes < kSmallestBlockOfItsOwn) {
    std::free(block);
  } else {
    UnmapBulk(block, bytes);
  }
}

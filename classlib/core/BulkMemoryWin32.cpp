#include <windows.h>

#include <cstdlib>
#include <new>

#include "BulkMemory.h"

namespace {

// Below this a block comes from the heap: reserving it by itself would gain nothing.
constexpr std::size_t kSmallestMapped = std::size_t{1} << 20;

}  // namespace

// Large pages are given only to programs with a right they seldom have, so a large block is
// ordinary memory, reserved by itself and handed out by the system as it is first touched.
void* AllocateBulk(std::size_t bytes) {
  if (bytes < kSmallestMapped) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void ReleaseBulk(void* block, std::size_t bytes) noexcept {
  if (bytes < kSmallestMapped) {
    std::free(block);
  } else {
    ::VirtualFree(block, 0, MEM_RELEASE);
  }
}

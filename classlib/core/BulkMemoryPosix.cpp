#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "BulkMemory.h"

namespace {

// The size of a huge page where the system has them: blocks are placed on its boundaries.
constexpr std::size_t kHugePage = std::size_t{1} << 21;

// Below this a block comes from the heap: mapping it by itself would gain nothing.
constexpr std::size_t kSmallestMapped = std::size_t{1} << 20;

// A mapped block takes whole huge pages: a partly used last one is still one fault instead of
// hundreds, for less memory than the block already takes.
std::size_t MappedLength(std::size_t bytes) noexcept {
  return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

void* Map(std::size_t length) noexcept {
  void* area = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return area == MAP_FAILED ? nullptr : area;
}

// A block of `length` bytes that starts on a huge page's boundary, cut out of a mapping one huge
// page longer. Where even that much cannot be mapped, as under a tight limit of address space, a
// block where the system puts it.
void* MapOnHugePageBoundary(std::size_t length) noexcept {
  void* area = length <= SIZE_MAX - kHugePage ? Map(length + kHugePage) : nullptr;
  if (area == nullptr) return Map(length);
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) ::munmap(area, aligned - start);
  const std::uintptr_t end = start + length + kHugePage;
  if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocateBulk(std::size_t bytes) {
  if (bytes < kSmallestMapped) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  if (bytes > SIZE_MAX - kHugePage) throw std::bad_alloc();
  const std::size_t length = MappedLength(bytes);
  void* block = MapOnHugePageBoundary(length);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  // A request, not a need: where huge pages are off or used up, the block has small pages.
  ::madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void ReleaseBulk(void* block, std::size_t bytes) noexcept {
  if (bytes < kSmallestMapped) {
    std::free(block);
  } else {
    ::munmap(block, MappedLength(bytes));
  }
}

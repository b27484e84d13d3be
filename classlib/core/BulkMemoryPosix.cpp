#include <sys/mman.h>

#include <cstdint>

#include "BulkMemory.h"
#include "MemoryToBeHad.h"

namespace {

// The size of a huge page where the system has them: blocks are placed on its boundaries.
constexpr std::size_t kHugePage = std::size_t{1} << 21;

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
  if (end > aligned + length)
    ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

// The system grants more than it has, and ends the program without a word when what it
// granted is filled and the memory is not there: a block it cannot give now is not asked for.
bool SystemCanGive(std::size_t bytes) {
  const auto left = MemoryToBeHad();
  return !left || bytes <= *left;
}

void* MapBulk(std::size_t bytes) noexcept {
  if (bytes > SIZE_MAX - kHugePage) return nullptr;
  const std::size_t length = MappedLength(bytes);
  void* block = MapOnHugePageBoundary(length);
  if (block == nullptr) return nullptr;
#ifdef MADV_HUGEPAGE
  // A request, not a need: where huge pages are off or used up, the block has small pages.
  ::madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void UnmapBulk(void* block, std::size_t bytes) noexcept { ::munmap(block, MappedLength(bytes)); }

void AdviseHugePages(void* block, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
  if (bytes < kHugePage) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  const std::uintptr_t last = (start + bytes) & ~std::uintptr_t{kHugePage - 1};
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  static_cast<void>(block);
  static_cast<void>(bytes);
#endif
}

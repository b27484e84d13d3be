#include <windows.h>

#include "BulkMemory.h"

// The system hands out a block only when it can back all of it.
bool SystemCanGive(std::size_t /*bytes*/) { return true; }

// Large pages are given only to programs with a right they seldom have, so a large block is
// ordinary memory, reserved by itself and handed out by the system as it is first touched.
void* MapBulk(std::size_t bytes) noexcept {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapBulk(void* block, std::size_t /*bytes*/) noexcept {
  ::VirtualFree(block, 0, MEM_RELEASE);
}

// Windows gives no huge pages to ordinary programs, as above.
void AdviseHugePages(void* /*block*/, std::size_t /*bytes*/) noexcept {}

#include <malloc.h>

#include <limits>

#include "MemoryReuse.h"

// No block is mapped on its own (it would be unmapped when freed), and the top of the heap is
// never trimmed.
void KeepFreedMemoryForReuse() noexcept {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

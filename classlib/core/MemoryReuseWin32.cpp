#include "MemoryReuse.h"

// The system's heap keeps freed blocks for reuse by itself and has nothing to set for it.
void KeepFreedMemoryForReuse() noexcept {}

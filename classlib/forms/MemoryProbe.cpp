#include "MemoryProbe.h"

#include <new>

#include "classlib/core/Exceptions.h"

void RefuseWithoutMemory(std::size_t bytes) {
  try {
    // Through a volatile pointer, so that the compiler keeps an allocation nothing reads.
    void* volatile probe = ::operator new(bytes);
    ::operator delete(probe);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}

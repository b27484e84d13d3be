#pragma once

#include <cstddef>

// Makes the program's allocations (operator new) fail for real, as when memory runs out, while
// it lives: they may take at most `headroom` bytes more than they hold when it is made.
//
// Windows has no limit on a process's address space, and a job's memory limit is not held to
// under Wine, where these tests run; so the limit is the allocator's own, in the test program.
// The system's own memory (the clipboard's, the window system's) is not limited by it.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t headroom);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

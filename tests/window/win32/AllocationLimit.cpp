#include "AllocationLimit.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The program's operator new and delete, which count what is taken and given back while a limit
// is set. Every other form of new and delete of the library comes here.

namespace {

struct Budget {
  std::atomic<bool> limited{false};
  std::atomic<std::ptrdiff_t> room{0};
};

Budget& TheBudget() {
  static Budget budget;
  return budget;
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t headroom) {
  TheBudget().room = static_cast<std::ptrdiff_t>(headroom);
  TheBudget().limited = true;
}

AllocationLimit::~AllocationLimit() { TheBudget().limited = false; }

void* operator new(std::size_t size) {
  Budget& budget = TheBudget();
  const auto taken = static_cast<std::ptrdiff_t>(size);
  if (budget.limited && (budget.room -= taken) < 0) {
    budget.room += taken;
    throw std::bad_alloc();
  }
  void* const block = std::malloc(size > 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  Budget& budget = TheBudget();
  if (budget.limited) budget.room += static_cast<std::ptrdiff_t>(::_msize(block));
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }

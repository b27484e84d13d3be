#include <stdexcept>

#include "LimitedChild.h"

// A job object's memory limit counts committed memory, not address space, and Wine, where
// these tests run, does not hold a process to it.
std::string WhyAddressSpaceCannotBeLimited() {
  return "this system limits no process's address space";
}

bool LimitAddressSpaceGrowth(std::size_t) { return false; }

std::string RunInLimitedChild(std::size_t, const std::function<std::string()>&) {
  throw std::logic_error(WhyAddressSpaceCannotBeLimited());
}

bool UnderAddressSanitizer() { return false; }

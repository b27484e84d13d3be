#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Runs `work` in a child process whose address space may grow at most `headroom` bytes beyond
// what it holds when the child starts, so that allocations fail for real there and nowhere
// else. Gives the text that `work` returned, or a note of how the child died.
std::string RunInLimitedChild(std::size_t headroom, const std::function<std::string()>& work);

// Lets this process's address space grow at most `headroom` bytes beyond what it holds now;
// false when the limit cannot be set.
bool LimitAddressSpaceGrowth(std::size_t headroom);

// Why a child's address space cannot be limited in this build, or nothing when it can.
std::string WhyAddressSpaceCannotBeLimited();

// Whether this build runs under AddressSanitizer, whose terabytes of reserved shadow memory
// no address-space limit leaves room for.
bool UnderAddressSanitizer();

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "classlib/core/BulkMemory.h"
#include "classlib/core/MemoryToBeHad.h"

namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kGiB = std::size_t{1} << 30;

TEST(MemoryToBeHad, ReadsWhatMeminfoSaysCanBeHad) {
  EXPECT_EQ(MemoryInMeminfo("MemTotal:       24683500 kB\n"
                            "MemFree:        20062532 kB\n"
                            "MemAvailable:   22977244 kB\n"
                            "SwapTotal:       2097148 kB\n"
                            "SwapFree:        1048576 kB\n"),
            (22977244 + 1048576) * kKiB);
  EXPECT_EQ(MemoryInMeminfo("MemAvailable: 100 kB\n"), 100 * kKiB);  // no swap
  EXPECT_EQ(MemoryInMeminfo("MemFree: 100 kB\nMemAvailableX: 5 kB\n"), std::nullopt);
  EXPECT_EQ(MemoryInMeminfo(""), std::nullopt);
}

TEST(MemoryToBeHad, ReadsWhatAControlGroupsLimitLeaves) {
  EXPECT_EQ(MemoryLeftUnderLimit("1073741824\n", "73741824\n"), std::size_t{1000000000});
  EXPECT_EQ(MemoryLeftUnderLimit("1000\n", "2000\n"), 0u);  // over its limit already
  EXPECT_EQ(MemoryLeftUnderLimit("max\n", "2000\n"), std::nullopt);
  EXPECT_EQ(MemoryLeftUnderLimit("", ""), std::nullopt);  // no such group
}

// The system would grant a block of any size it might one day back, and end the program when
// it is filled; a block larger than it can give now is refused at once instead.
TEST(MemoryToBeHad, BulkMemoryAsksForNoMoreThanCanBeHad) {
  const auto left = MemoryToBeHad();
  ASSERT_TRUE(left.has_value()) << "this system tells nothing of its memory";
  EXPECT_GT(*left, 0u);
  EXPECT_THROW(BulkArray<char>(*left + kGiB), std::bad_alloc);
  const BulkArray<char> fits(std::min(*left / 2, kGiB));
  EXPECT_NE(fits.Data(), nullptr);
}

}  // namespace

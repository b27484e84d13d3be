#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "classlib/core/BulkMemory.h"

namespace {

// Small blocks, one of exactly a huge page, and one beyond several: each holds what is written
// into it from its first element to its last.
TEST(BulkArray, HoldsEveryElementOfBlocksSmallAndLarge) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1000},
                                  std::size_t{1} << 19, (std::size_t{5} << 20) + 3}) {
    BulkArray<std::int32_t> array(count);
    EXPECT_EQ(array.Count(), count);
    ASSERT_NE(array.Data(), nullptr) << count;
    for (std::size_t i = 0; i < count; ++i) array[i] = static_cast<std::int32_t>(i * 7);
    bool same = true;
    for (std::size_t i = 0; i < count; ++i) same = same && array[i] == static_cast<std::int32_t>(i * 7);
    EXPECT_TRUE(same) << count;
  }
}

TEST(BulkArray, HandsItsBlockOverWhenMoved) {
  BulkArray<std::int64_t> first(std::size_t{3} << 18);
  first[0] = 42;
  std::int64_t* const block = first.Data();
  BulkArray<std::int64_t> second(std::move(first));
  EXPECT_EQ(second.Data(), block);
  EXPECT_EQ(second[0], 42);
  EXPECT_EQ(first.Data(), nullptr);  // NOLINT(bugprone-use-after-move): moved from, empty
  EXPECT_EQ(first.Count(), 0u);
  first = std::move(second);
  EXPECT_EQ(first.Data(), block);
}

// A count whose bytes overflow, or more memory than any machine lends, is refused.
TEST(BulkArray, RefusesWhatCannotBeHad) {
  EXPECT_THROW(BulkArray<std::int64_t>(SIZE_MAX / 4), std::bad_alloc);
  EXPECT_THROW(BulkArray<char>(std::size_t{1} << 62), std::bad_alloc);
  EXPECT_THROW(BulkArray<char>(SIZE_MAX - 10), std::bad_alloc);
}

}  // namespace

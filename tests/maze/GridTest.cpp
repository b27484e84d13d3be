#include <gtest/gtest.h>

#include <new>

#include "maze/Grid.h"

namespace {

TEST(Grid, HoldsEachRowAsAnArrayOfCells) {
  Grid grid(3, 4);
  for (std::int32_t r = 0; r < 3; ++r) {
    for (std::int32_t c = 0; c < 4; ++c) grid[r][c] = r * 10 + c;
  }
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid[2][3], 23);
  EXPECT_EQ(&grid[1][3] + 1, &grid[2][0]);
}

TEST(Grid, MayHaveNoRowsOrNoColumns) {
  EXPECT_EQ(Grid(0, 5).Rows(), 0);
  EXPECT_EQ(Grid(4, 0).Cols(), 0);
}

// Sizes of more cells than a grid may have are refused before anything is allocated.
TEST(Grid, RefusesSizesItCannotHold) {
  EXPECT_THROW(Grid(2147483647, 2147483647), std::bad_alloc);
  EXPECT_THROW(Grid(65536, 65536), std::bad_alloc);
  EXPECT_THROW(Grid(46341, 46341), std::bad_alloc);   // 2147488281 cells
  EXPECT_THROW(Grid(2, 1073741824), std::bad_alloc);  // one cell too many
  EXPECT_THROW(Grid(-1, 3), std::bad_array_new_length);
}

// Beyond 2 GiB a grid is held where the system gives the memory: its cells are not touched
// until they are filled, so this takes what the row references need and little more.
TEST(Grid, HoldsAGridOfMoreThanTwoGibibytes) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "a 32-bit address space holds no such grid";
  constexpr std::int32_t kSide = 24000;  // 2.3 GB of cells
  Grid grid(kSide, kSide);
  grid[kSide - 1][kSide - 1] = 7;
  EXPECT_EQ(grid.Cells()[std::size_t{kSide} * kSide - 1], 7);
}

}  // namespace

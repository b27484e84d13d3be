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

// Sizes whose cells or bytes do not fit are refused before anything is allocated.
TEST(Grid, RefusesSizesItCannotHold) {
  EXPECT_THROW(Grid(2147483647, 2147483647), std::bad_alloc);
  EXPECT_THROW(Grid(65536, 65536), std::bad_alloc);
  EXPECT_THROW(Grid(2147483647, 1), std::bad_alloc);
  EXPECT_THROW(Grid(1, 2147483647), std::bad_alloc);
  EXPECT_THROW(Grid(-1, 3), std::bad_array_new_length);
}

}  // namespace

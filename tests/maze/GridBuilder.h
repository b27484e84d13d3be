/*
 * Copies nested rows of int32 values into any grid type with a (rows, cols) constructor and [r][c]
 * indexing, and back again by its Rows() and Cols().
 */
#pragma once

#include <cstdint>
#include <vector>

#include "maze/Grid.h"

using CellRows = std::vector<std::vector<std::int32_t>>;

// A grid holding `cells`, row by row.
template <typename GridType>
GridType GridOf(const CellRows& cells) {
  const auto rows = static_cast<std::int32_t>(cells.size());
  // The column count comes from the first row, and an empty list gives a 0 x 0 grid.
  const auto cols = rows == 0 ? 0 : static_cast<std::int32_t>(cells[0].size());
  GridType grid(rows, cols);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) grid[r][c] = cells[r][c];
  }
  return grid;
}

template <typename GridType>
CellRows CellsOf(const GridType& grid) {
  CellRows cells(grid.Rows(), std::vector<std::int32_t>(grid.Cols()));
  for (std::int32_t r = 0; r < grid.Rows(); ++r) {
    for (std::int32_t c = 0; c < grid.Cols(); ++c) cells[r][c] = grid[r][c];
  }
  return cells;
}

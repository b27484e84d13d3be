#pragma once

#include <cstddef>
#include <cstdint>

#include "classlib/core/BulkMemory.h"

// A grid of rows x cols signed 32-bit cells, indexed [row][column] from 0, held as an array
// of row references and then the rows themselves, one after another in one block. The cells
// start undefined: whoever builds a grid fills it.
class Grid {
 public:
  // The most cells a grid may have: the search's trail has room for one entry a cell, and its
  // room is a signed 32-bit count. Beyond that, a grid is as large as the memory the system
  // gives (and on a 32-bit system, as its address space allows).
  static constexpr std::int64_t kMostCells = 2147483647;

  // Raises std::bad_alloc when the grid cannot be held, and std::bad_array_new_length for a
  // negative size.
  Grid(std::int32_t rows, std::int32_t cols);

  std::int32_t Rows() const noexcept { return rows_; }
  std::int32_t Cols() const noexcept { return cols_; }

  std::int32_t* operator[](std::int32_t row) noexcept {
    return rowRefs_[static_cast<std::size_t>(row)];
  }
  const std::int32_t* operator[](std::int32_t row) const noexcept {
    return rowRefs_[static_cast<std::size_t>(row)];
  }

  // The rows one after another, Cols() cells each: cell [row][col] is at row * Cols() + col.
  std::int32_t* Cells() noexcept { return cells_.Data(); }
  const std::int32_t* Cells() const noexcept { return cells_.Data(); }

 private:
  std::int32_t rows_;
  std::int32_t cols_;
  BulkArray<std::int32_t*> rowRefs_;
  BulkArray<std::int32_t> cells_;
};

// The maze: 0 is an open cell, any other value a wall.
class MazeGrid : public Grid {
 public:
  using Grid::Grid;
};

// The search's marks: 1 for a cell it has entered, 0 for one it has not.
class MarkGrid : public Grid {
 public:
  using Grid::Grid;
};

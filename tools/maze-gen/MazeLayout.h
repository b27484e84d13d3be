#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A generated maze in memory: one byte a cell, row by row, 1 for a wall and 0 for an open cell.
class MazeLayout {
 public:
  // All walls. Raises std::bad_alloc when the cells do not fit in memory.
  MazeLayout(std::int32_t rows, std::int32_t cols);

  std::int32_t Rows() const noexcept { return rows_; }
  std::int32_t Cols() const noexcept { return cols_; }

  bool IsOpen(std::int32_t row, std::int32_t col) const noexcept {
    return walls_[Index(row, col)] == 0;
  }
  void Open(std::int32_t row, std::int32_t col) noexcept { walls_[Index(row, col)] = 0; }

  // The values of one row, 1 for a wall and 0 for an open cell.
  const std::uint8_t* Row(std::int32_t row) const noexcept { return &walls_[Index(row, 0)]; }

 private:
  std::size_t Index(std::int32_t row, std::int32_t col) const noexcept {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
  }

  std::int32_t rows_;
  std::int32_t cols_;
  std::vector<std::uint8_t> walls_;
};

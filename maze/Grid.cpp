#include "Grid.h"

#include <new>

namespace {

// Whether a grid of rows x cols cells may be asked for: not more cells than a grid may have.
// The byte counts of its row references and of its cells are each checked for overflow where
// they are allocated.
bool FitsInGrid(std::int32_t rows, std::int32_t cols) noexcept {
  return std::int64_t{rows} * cols <= Grid::kMostCells;
}

}  // namespace

Grid::Grid(std::int32_t rows, std::int32_t cols) : rows_(rows), cols_(cols) {
  if (rows < 0 || cols < 0) throw std::bad_array_new_length();
  if (!FitsInGrid(rows, cols)) throw std::bad_alloc();
  const auto rowCount = static_cast<std::size_t>(rows);
  const auto colCount = static_cast<std::size_t>(cols);
  rowRefs_ = BulkArray<std::int32_t*>(rowCount);
  cells_ = BulkArray<std::int32_t>(rowCount * colCount);
  for (std::size_t row = 0; row < rowCount; ++row) rowRefs_[row] = cells_.Data() + row * colCount;
}

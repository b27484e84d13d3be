#include "Grid.h"

#include <new>

namespace {

// The bytes of a grid of `rows` references and rows x cols cells, or none when that is more
// than a grid may take. Worked out in steps that cannot overflow.
bool FitsInGrid(std::size_t rows, std::size_t cols) noexcept {
  constexpr std::size_t kMax = Grid::kMaxBytes;
  const std::size_t refBytes = rows * sizeof(std::int32_t*);  // rows < 2^31: no overflow
  if (refBytes > kMax) return false;
  const std::size_t cellsLeft = (kMax - refBytes) / sizeof(std::int32_t);
  return cols == 0 || rows <= cellsLeft / cols;
}

}  // namespace

Grid::Grid(std::int32_t rows, std::int32_t cols) : rows_(rows), cols_(cols) {
  if (rows < 0 || cols < 0) throw std::bad_array_new_length();
  const auto rowCount = static_cast<std::size_t>(rows);
  const auto colCount = static_cast<std::size_t>(cols);
  if (!FitsInGrid(rowCount, colCount)) throw std::bad_alloc();
  rowRefs_ = BulkArray<std::int32_t*>(rowCount);
  cells_ = BulkArray<std::int32_t>(rowCount * colCount);
  for (std::size_t row = 0; row < rowCount; ++row) rowRefs_[row] = cells_.Data() + row * colCount;
}

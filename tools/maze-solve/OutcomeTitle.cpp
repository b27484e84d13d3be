/*
 * Words the search's outcome for the picture: a way out counts the trail's cells plus the last
 * cell, and no way out counts every marked cell.
 */
#include "OutcomeTitle.h"

#include <algorithm>
#include <cstdint>

#include "SvgNumber.h"

namespace {

// Counted in int64, since rows x cols can exceed the int32 range.
std::int64_t EnteredCells(const MarkGrid& marks) {
  std::int64_t entered = 0;
  for (std::int32_t row = 0; row < marks.Rows(); ++row) {
    entered += std::count_if(marks[row], marks[row] + marks.Cols(), [](auto m) { return m != 0; });
  }
  return entered;
}

std::string CellCount(std::int64_t count) {
  std::string text;
  AppendInteger(text, count);
  // One cell takes the singular and every other count the plural, so 0 gives "0 cells".
  return text + (count == 1 ? " cell" : " cells");
}

}  // namespace

std::string OutcomeTitle(const SearchedMaze& searched) {
  if (searched.trail) {
    // The trail's cells, the last cell and nothing else: the exit lies outside the grid.
    const auto cells = static_cast<std::int64_t>(searched.trail->size()) + 1;
    return "A way out through " + CellCount(cells);
  }
  return "No way out: the search entered " + CellCount(EnteredCells(searched.marks));
}

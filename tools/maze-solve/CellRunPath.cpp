/*
 * Appends one run of equal cells to an SVG path as a move followed by a horizontal line.
 */
#include "CellRunPath.h"

#include "SvgNumber.h"

void CellRunPath::Add(std::int64_t row, std::int64_t firstCol, std::int64_t length) {
  // A new row starts with an absolute move to the run's column and row.
  if (row != row_) {
    data_ += 'M';
    AppendInteger(data_, firstCol);
    data_ += ' ';
    AppendInteger(data_, row);
    row_ = row;
  } else {
    // Within a row, the move is relative to where the last run ended. After Add(2, 0, 5) writes
    // "M0 2h5", Add(2, 8, 3) writes "m3 0h3".
    data_ += 'm';
    AppendInteger(data_, firstCol - penCol_);
    data_ += " 0";
  }
  data_ += 'h';
  AppendInteger(data_, length);
  // Remembers where the run ended for the next relative move.
  penCol_ = firstCol + length;
}

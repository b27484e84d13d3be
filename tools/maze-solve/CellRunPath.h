#pragma once

#include <cstdint>
#include <string>

// The path data of one colour of cells, a row's run of equal cells one command: each run is a
// horizontal stroke one unit wide through the middle of its row (the group that holds the path
// shifts it down half a cell). A row's first run moves there absolutely and each further run
// relatively from the end of the one before, so a run takes a few characters, and a large
// maze a modest file.
class CellRunPath {
 public:
  // Runs must come row by row, left to right.
  void Add(std::int64_t row, std::int64_t firstCol, std::int64_t length);

  const std::string& Data() const noexcept { return data_; }

 private:
  std::string data_;
  std::int64_t row_ = -1;
  std::int64_t penCol_ = 0;  // where the last run ended
};

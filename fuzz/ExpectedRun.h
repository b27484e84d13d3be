#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Cells = std::vector<std::vector<std::int32_t>>;

// What one run of the maze command must leave, worked out from the rules alone.
struct ExpectedRun {
  std::string error;     // "Class: message", or empty when the run ends without one
  std::string mazeEcho;  // as the box holds it, CR LF after each row
  std::string markEcho;
  std::int32_t rows = 0;  // the sizes, when both convert
  std::int32_t cols = 0;
  Cells maze;           // the values stored, when every cell was filled
  bool wayOut = false;  // whether the search must reach the exit
};

ExpectedRun ExpectRun(std::string_view content, std::string_view rowsText,
                      std::string_view colsText);

// The cells the search can enter from the start cell (1, 1), which itself counts as entered:
// open cells one step apart in any of the eight directions, except that up and up-and-right
// are never tried from the start cell. A search that finds no way enters exactly these.
std::vector<std::vector<bool>> ReachableCells(const Cells& maze);

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maze/Grid.h"

// The change of row and column that one step in a direction makes.
struct MoveOffset {
  std::int32_t dRow;
  std::int32_t dCol;
};

// The eight directions, clockwise from up (0) to up and left (7). FindPath writes the table
// at its start, so every search uses the same one.
extern MoveOffset moveTable[8];

// Looks for a way from the start cell (1, 1) to the exit (rows, cols), just beyond the
// bottom-right cell, by a depth-first search over the eight directions that marks every cell
// it enters. Gives the path report when the exit is reached: the trail stack's text form and
// one more line end. Gives none when the search runs out of moves, and also when either size
// is below 2, since the start cell then lies outside the grid.
//
// Both grids must be rows x cols, the marks all 0. Raises std::bad_alloc when the trail's
// stack cannot be allocated.
std::optional<std::string> FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                    std::int32_t cols);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maze/Grid.h"
#include "maze/PathStack.h"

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

// A way out as the search found it: the path report and the trail entries it lists, the start
// cell's first. The trail ends at the cell before the last cell, from which the exit was reached.
struct WayOut {
  std::string report;
  std::vector<PathEntry> trail;
};

// The same search as FindPath, also giving the trail itself to callers that draw the way.
std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols);

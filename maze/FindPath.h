#pragma once

#include <cstdint>
#include <functional>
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
// Both grids must have the same shape, at least rows x cols (the search stays within rows x
// cols), the marks all 0 there. Raises std::bad_alloc when the trail's stack cannot be
// allocated.
std::optional<std::string> FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                    std::int32_t cols);

// A way out as the search found it: the path report and the trail entries it lists, the start
// cell's first. The trail ends at the cell before the last cell, from which the exit was reached.
struct WayOut {
  std::string report;
  std::vector<PathEntry> trail;
};

// Whoever watches the search is told each of its steps as it makes it. The search begins on
// the start cell with an empty trail, the start cell's entry taken off it.
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;

  // From (row, col) the search entered the neighbour in direction `dir` and marked it; the cell
  // it left is now the top of the trail, to be tried again from `dir` + 1.
  virtual void Entered(std::int32_t row, std::int32_t col, std::int32_t dir) = 0;

  // The cell the search stood on had no direction left: it took `entry` off the trail and goes
  // on from that cell and direction.
  virtual void CameBack(const PathEntry& entry) = 0;

  // From (row, col), by direction `dir`, the search reached the exit.
  virtual void ReachedExit(std::int32_t row, std::int32_t col, std::int32_t dir) = 0;
};

// The same search as FindPath, also giving the trail itself to callers that draw the way.
std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols);

// The same again, telling `observer` every step the search makes; what it raises ends the
// search. Built apart from the unwatched search, which costs just what it did without it.
std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols, SearchObserver& observer);

// The same search, handing the trail to `onWayOut` when the exit is reached instead of making
// the report: for callers that write a long report as it is made. The trail holds the way from
// the start cell up to, not including, the last cell. Gives whether the exit was reached.
bool FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols,
              const std::function<void(const PathStack& trail)>& onWayOut);

// The same again, telling `observer` every step the search makes, as FindWayOut does.
bool FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols,
              SearchObserver& observer,
              const std::function<void(const PathStack& trail)>& onWayOut);

/*
 * Gives the unwatched searches. Each one calls SearchAndDescribe, included from SearchWalk.inc,
 * with an Unobserved observer and a different way of turning the reached trail into a result: the
 * report text, a call to the caller's handler, or the report together with its trail entries. The
 * include sits in an anonymous namespace, so its definitions stay private to this file.
 */
#include "FindPath.h"

#include <bit>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "classlib/core/BulkMemory.h"
#include "maze/PathReport.h"
#include "maze/PathStack.h"

// The one table of directions, shared with the rest of the program through its extern declaration.
MoveOffset moveTable[8];

namespace {
#include "maze/SearchWalk.inc"
}  // namespace

std::optional<std::string> FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                    std::int32_t cols) {
  return SearchAndDescribe(maze, marks, rows, cols, Unobserved{}, ReportText);
}

bool FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols,
              const std::function<void(const PathStack& trail)>& onWayOut) {
  // Only whether a value came back is kept, and it tells whether the exit was reached.
  return SearchAndDescribe(maze, marks, rows, cols, Unobserved{}, HandingTo(onWayOut))
      .has_value();
}

std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols) {
  // The same search again, with WayOutAlong describing a reached exit.
  return SearchAndDescribe(maze, marks, rows, cols, Unobserved{}, WayOutAlong);
}

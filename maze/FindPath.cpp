#include "FindPath.h"

#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "maze/PathStack.h"

MoveOffset moveTable[8];

namespace {
#include "maze/SearchWalk.inc"
}  // namespace

std::optional<std::string> FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                    std::int32_t cols) {
  return SearchAndDescribe(maze, marks, rows, cols, Unobserved{}, PathReport);
}

std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols) {
  return SearchAndDescribe(maze, marks, rows, cols, Unobserved{}, WayOutAlong);
}

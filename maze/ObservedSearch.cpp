/*
 * Runs the maze search with an observer attached. Both entry points hand SearchAndDescribe an
 * Observed whose Entered, CameBack and ReachedExit pass each call unchanged to the caller's
 * SearchObserver. FindWayOut returns the described way out, and FindPath returns only whether the
 * search gave one.
 */
#include <bit>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "FindPath.h"
#include "classlib/core/BulkMemory.h"
#include "maze/PathReport.h"
#include "maze/PathStack.h"

namespace {
#include "maze/SearchWalk.inc"

// A search that tells someone each step.
struct Observed {
  // Held by reference: each call builds Observed as a temporary, so the observer only has to
  // outlive that call.
  SearchObserver& observer;

  void Entered(std::int32_t row, std::int32_t col, std::int32_t dir) {
    observer.Entered(row, col, dir);
  }
  void CameBack(const PathEntry& entry) { observer.CameBack(entry); }
  void ReachedExit(std::int32_t row, std::int32_t col, std::int32_t dir) {
    observer.ReachedExit(row, col, dir);
  }
};

}  // namespace

std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols, SearchObserver& observer) {
  return SearchAndDescribe(maze, marks, rows, cols, Observed{observer}, WayOutAlong);
}

bool FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols,
              SearchObserver& observer,
              const std::function<void(const PathStack& trail)>& onWayOut) {
  // has_value drops the description: true exactly when the search gave a result.
  return SearchAndDescribe(maze, marks, rows, cols, Observed{observer}, HandingTo(onWayOut))
      .has_value();
}

#include "FindPath.h"

#include <limits>
#include <new>
#include <utility>

#include "maze/PathStack.h"

MoveOffset moveTable[8];

namespace {

constexpr std::int32_t kDirections = 8;
constexpr PathEntry kStart = {1, 1, 2};  // right is the first direction tried from the start

void FillMoveTable() noexcept {
  moveTable[0] = {-1, 0};
  moveTable[1] = {-1, 1};
  moveTable[2] = {0, 1};
  moveTable[3] = {1, 1};
  moveTable[4] = {1, 0};
  moveTable[5] = {1, -1};
  moveTable[6] = {0, -1};
  moveTable[7] = {-1, -1};
}

// The trail never holds more entries than the grid has cells.
std::int32_t TrailCapacity(std::int32_t rows, std::int32_t cols) {
  const std::int64_t cells = std::int64_t{rows} * cols;
  if (cells > std::numeric_limits<std::int32_t>::max()) throw std::bad_alloc();
  return static_cast<std::int32_t>(cells);
}

std::string PathReport(const PathStack& trail) {
  std::string report;
  report.reserve(trail.TextFormLength() + 1);  // the line end after it too: no growing at the end
  trail.AppendTextForm(report);
  report += '\n';
  return report;
}

WayOut WayOutAlong(const PathStack& trail) {
  return WayOut{PathReport(trail), {trail.Entries().begin(), trail.Entries().end()}};
}

// The search's walk: the trail on the stack, the current cell and the direction to try next.
class Search {
 public:
  Search(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols)
      : maze_(maze), marks_(marks), rows_(rows), cols_(cols), trail_(TrailCapacity(rows, cols)) {}

  // Whether the exit was reached; the trail then leads up to the cell it was reached from.
  bool Run() {
    marks_[kStart.row][kStart.col] = 1;
    trail_.Push(kStart);
    PathEntry current{};
    while (!trail_.IsEmpty()) {
      trail_.Pop(current);
      if (TryDirectionsFrom(current)) return true;
    }
    return false;
  }

  const PathStack& Trail() const noexcept { return trail_; }

 private:
  // Walks on from `current` until the exit is reached (true) or the current cell has no
  // direction left (false). Entering a neighbour leaves the cell on the trail with the
  // direction to try when the search comes back.
  bool TryDirectionsFrom(PathEntry current) noexcept {
    // The walk's place and the grid's size in locals: as fields they would be read again
    // after every mark the walk writes, which the compiler cannot tell apart from them.
    auto [row, col, dir] = current;
    const std::int32_t rows = rows_;
    const std::int32_t cols = cols_;
    while (dir < kDirections) {
      const MoveOffset step = moveTable[dir];
      const std::int32_t nextRow = row + step.dRow;
      const std::int32_t nextCol = col + step.dCol;
      if (nextRow == rows && nextCol == cols) return true;
      if (CanEnter(nextRow, nextCol, rows, cols)) {
        marks_[nextRow][nextCol] = 1;
        trail_.Push({row, col, dir + 1});
        row = nextRow;
        col = nextCol;
        dir = 0;
      } else {
        ++dir;
      }
    }
    return false;
  }

  // Cells outside the grid are passed over like walls.
  bool CanEnter(std::int32_t row, std::int32_t col, std::int32_t rows,
                std::int32_t cols) const noexcept {
    return row >= 0 && row < rows && col >= 0 && col < cols && maze_[row][col] == 0 &&
           marks_[row][col] == 0;
  }

  const MazeGrid& maze_;
  MarkGrid& marks_;
  const std::int32_t rows_;
  const std::int32_t cols_;
  PathStack trail_;
};

}  // namespace

namespace {

// Searches and, when the exit is reached, gives what `describe` makes of the trail.
template <typename Describe>
auto SearchAndDescribe(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows, std::int32_t cols,
                       Describe describe)
    -> std::optional<decltype(describe(std::declval<const PathStack&>()))> {
  FillMoveTable();
  if (rows < 2 || cols < 2) return std::nullopt;
  Search search(maze, marks, rows, cols);
  if (!search.Run()) return std::nullopt;
  return describe(search.Trail());
}

}  // namespace

std::optional<std::string> FindPath(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                    std::int32_t cols) {
  return SearchAndDescribe(maze, marks, rows, cols, PathReport);
}

std::optional<WayOut> FindWayOut(const MazeGrid& maze, MarkGrid& marks, std::int32_t rows,
                                 std::int32_t cols) {
  return SearchAndDescribe(maze, marks, rows, cols, WayOutAlong);
}

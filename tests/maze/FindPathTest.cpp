/*
 * Checks FindPath, which searches a maze grid from cell (1,1) for a step onto the place one past
 * the last cell in both directions. It marks the cells it enters in a separate grid and gives a
 * text report of its trail, or nullopt when the trail runs out. Fixed cases compare whole reports.
 * SearchStepByStep restates the search one direction at a time, and random mazes must match it in
 * both report and marks. Further tests check small grids whose start lies outside them, grids too
 * small for the given sizes, and the move table that FindPath fills.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "maze/FindPath.h"
#include "tests/maze/GridBuilder.h"

namespace {

// One parameterised case: a name used as the test's name, the maze rows, and the expected report
// or nullopt.
struct SearchCase {
  const char* name;
  CellRows maze;
  std::optional<std::string> report;
};

// Builds both grids from the rows, with the marks all 0 and as wide as the first row, and searches
// the full size.
std::optional<std::string> Search(const CellRows& cells) {
  const auto maze = GridOf<MazeGrid>(cells);
  auto marks =
      GridOf<MarkGrid>(CellRows(cells.size(), std::vector<std::int32_t>(cells[0].size(), 0)));
  return FindPath(maze, marks, maze.Rows(), maze.Cols());
}

// Makes gtest print a case by its name.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class FindPathCases : public testing::TestWithParam<SearchCase> {};

TEST_P(FindPathCases, GivesTheReportOrNone) {
  EXPECT_EQ(Search(GetParam().maze), GetParam().report);
}

// WorkedExample: from (1,1) the search goes right to (1,2), then diagonally down-right to (2,3),
// and from there direction 3 reaches the exit. Each entry stores the direction after the one
// taken, so the entries are 1,1,3 and 1,2,4. In the UpAndLeft case the start's search begins at
// direction 2, so the open cell above it is never tried.
INSTANTIATE_TEST_SUITE_P(
    Mazes, FindPathCases,
    testing::Values(
        SearchCase{"WorkedExample",
                   {{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}},
                   "top=1\n0:1,1,3\n\n1:1,2,4\n\n\n"},
        SearchCase{"TwoByTwoReachesTheExitBeforeAnyPush", {{1, 1}, {1, 1}}, "top=-1\n\n"},
        SearchCase{"DiagonalStepsThroughTheLastCell",
                   {{1, 1, 1}, {1, 0, 1}, {1, 1, 0}},
                   "top=0\n0:1,1,4\n\n\n"},
        SearchCase{"BlockedStartIsStillSearched",
                   {{1, 1, 1}, {1, 9, 1}, {1, 1, 0}},
                   "top=0\n0:1,1,4\n\n\n"},
        SearchCase{
            "UpAndLeftIsNeverTriedFromTheStart", {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}}, std::nullopt},
        SearchCase{"BlockedLastCell", {{0, 0, 0}, {0, 0, 0}, {0, 0, -1}}, std::nullopt},
        SearchCase{"UnreachableLastCell",
                   {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}},
                   std::nullopt},
        SearchCase{"LeavingByUpAndLeftShowsDirectionEight",
                   {{0, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}},
                   "top=5\n0:1,1,8\n\n1:0,0,3\n\n2:0,1,3\n\n3:0,2,4\n\n4:1,3,5\n\n5:2,3,5\n\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks hold 1 for the start and for each cell entered; cells only looked at stay 0.
TEST(FindPath, MarksTheStartAndEveryCellItEnters) {
  const auto maze = GridOf<MazeGrid>({{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}});
  auto marks = GridOf<MarkGrid>({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  ASSERT_TRUE(FindPath(maze, marks, 3, 4));
  EXPECT_EQ(CellsOf(marks), (CellRows{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}}));
}

TEST(FindPath, GivesTheSameReportEveryTime) {
  const CellRows maze = {{0, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}};
  // Two searches on fresh grids must give equal reports.
  EXPECT_EQ(Search(maze), Search(maze));
}

// Below two rows or two columns the start cell lies outside the grid: no report, and no cell
// is read or written, so a grid of no cells at all is safe to hand over.
TEST(FindPath, GivesNoneWhenTheStartLiesOutsideTheGrid) {
  // Each size has fewer than two rows or columns, and {0, 0} is a grid of no cells at all.
  const std::vector<std::pair<std::int32_t, std::int32_t>> sizes = {
      {0, 0}, {1, 1}, {1, 5}, {5, 1}, {0, 3}};
  for (const auto& [rows, cols] : sizes) {
    MazeGrid maze(rows, cols);
    MarkGrid marks(rows, cols);
    for (std::int32_t r = 0; r < rows; ++r) {
      // Cells start at 0, open and unmarked, so any write by the search would show in the marks.
      for (std::int32_t c = 0; c < cols; ++c) maze[r][c] = marks[r][c] = 0;
    }
    EXPECT_EQ(FindPath(maze, marks, rows, cols), std::nullopt) << rows << " x " << cols;
    for (std::int32_t r = 0; r < rows; ++r) {
      for (std::int32_t c = 0; c < cols; ++c) EXPECT_EQ(marks[r][c], 0);
    }
  }
}

// The search as its steps read: one direction at a time, the exit test first, then the maze,
// then the marks.
struct StepByStep {
  // The report, or nullopt when the trail empties, together with the marks the search leaves.
  std::optional<std::string> report;
  CellRows marks;
};

// For each cell the path passed through, the trail holds its place and the direction to try there
// next; the current cell is not on it. The start goes on marked, with direction 2. Each pass pops
// the top and tries directions from its stored one. On an open, unmarked cell it pushes the
// current cell and moves on. When all eight directions fail, the loop pops back to the cell
// before.
StepByStep SearchStepByStep(const CellRows& maze) {
  constexpr std::int32_t dRow[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  constexpr std::int32_t dCol[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  const auto rows = static_cast<std::int32_t>(maze.size());
  const auto cols = static_cast<std::int32_t>(maze[0].size());
  StepByStep run{std::nullopt, CellRows(maze.size(), std::vector<std::int32_t>(cols, 0))};
  std::vector<PathEntry> trail = {{1, 1, 2}};
  run.marks[1][1] = 1;
  while (!trail.empty()) {
    auto [row, col, dir] = trail.back();
    trail.pop_back();
    while (dir < 8) {
      const std::int32_t nextRow = row + dRow[dir];
      const std::int32_t nextCol = col + dCol[dir];
      // The exit is tested before any bounds check or cell read, and only direction 3 from the
      // last cell reaches it, so that cell must be open and reached.
      if (nextRow == rows && nextCol == cols) {
        // top is the index of the last entry, and -1 when the trail is empty. Each entry gets its
        // line plus an empty line, and one more newline closes the report.
        std::string report = "top=" + std::to_string(static_cast<int>(trail.size()) - 1) + "\n";
        for (std::size_t i = 0; i < trail.size(); ++i) {
          report += std::to_string(i) + ":" + std::to_string(trail[i].row) + "," +
                    std::to_string(trail[i].col) + "," + std::to_string(trail[i].dir) + "\n\n";
        }
        run.report = report + "\n";
        return run;
      }
      if (nextRow >= 0 && nextRow < rows && nextCol >= 0 && nextCol < cols &&
          maze[nextRow][nextCol] == 0 && run.marks[nextRow][nextCol] == 0) {
        run.marks[nextRow][nextCol] = 1;
        // Storing dir + 1 makes a return to this cell go on with the next direction.
        trail.push_back({row, col, dir + 1});
        row = nextRow;
        col = nextCol;
        dir = 0;
      } else {
        ++dir;
      }
    }
  }
  return run;
}

// However the search finds its directions, it must take the very steps the step-by-step
// search takes: the same report and the same marks, on mazes of every density and shape.
TEST(FindPath, TakesTheStepsOfTheSearchDirectionByDirection) {
  std::mt19937 random(7);
  const std::vector<std::pair<std::int32_t, std::int32_t>> sizes = {
      {2, 2}, {3, 3}, {2, 9}, {9, 2}, {5, 8}, {17, 23}, {40, 40}};
  int ways = 0;
  for (const auto& [rows, cols] : sizes) {
    for (const double wallChance : {0.0, 0.1, 0.3, 0.45, 0.7}) {
      for (int sample = 0; sample < 6; ++sample) {
        std::bernoulli_distribution wall(wallChance);
        CellRows cells(rows, std::vector<std::int32_t>(cols));
        for (auto& row : cells) {
          // Walls take the values 1 to 3, so the search must treat every nonzero cell as a wall.
          for (auto& cell : row) cell = wall(random) ? 1 + static_cast<std::int32_t>(random() % 3) : 0;
        }
        const auto maze = GridOf<MazeGrid>(cells);
        auto marks = GridOf<MarkGrid>(CellRows(rows, std::vector<std::int32_t>(cols, 0)));
        const StepByStep expected = SearchStepByStep(cells);
        EXPECT_EQ(FindPath(maze, marks, rows, cols), expected.report) << rows << " x " << cols;
        EXPECT_EQ(CellsOf(marks), expected.marks) << rows << " x " << cols;
        ways += expected.report ? 1 : 0;
      }
    }
  }
  // Makes sure enough random mazes have a way out for the comparison to mean something.
  EXPECT_GT(ways, 20) << "too few mazes with a way out to tell";
}

// The search stays within the sizes it is given, on grids of at least that many cells; grids
// that cannot hold it are refused before any cell is touched.
TEST(FindPath, RefusesGridsThatCannotHoldTheSearch) {
  // The first call pairs a 2 x 2 maze with this 2 x 3 mark grid. The second asks for 3 rows of a
  // maze that has 2. Both are expected to throw, and the marks must stay all 0.
  auto marks = GridOf<MarkGrid>({{0, 0, 0}, {0, 0, 0}});
  EXPECT_THROW(FindPath(GridOf<MazeGrid>({{0, 0}, {0, 0}}), marks, 2, 2), std::invalid_argument);
  EXPECT_THROW(FindPath(GridOf<MazeGrid>({{0, 0, 0}, {0, 0, 0}}), marks, 3, 3),
               std::invalid_argument);
  EXPECT_EQ(CellsOf(marks), (CellRows{{0, 0, 0}, {0, 0, 0}}));
}

TEST(FindPath, FillsTheMoveTableClockwiseFromUp) {
  auto marks = GridOf<MarkGrid>({{0, 0}, {0, 0}});
  // moveTable is read after a search, so FindPath runs once before the check.
  FindPath(GridOf<MazeGrid>({{0, 0}, {0, 0}}), marks, 2, 2);
  const MoveOffset expected[8] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                  {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
  for (int dir = 0; dir < 8; ++dir) {
    EXPECT_EQ(moveTable[dir].dRow, expected[dir].dRow) << dir;
    EXPECT_EQ(moveTable[dir].dCol, expected[dir].dCol) << dir;
  }
}

}  // namespace

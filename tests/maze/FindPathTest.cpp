#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "maze/FindPath.h"
#include "tests/maze/GridBuilder.h"

namespace {

struct SearchCase {
  const char* name;
  CellRows maze;
  std::optional<std::string> report;
};

std::optional<std::string> Search(const CellRows& cells) {
  const auto maze = GridOf<MazeGrid>(cells);
  auto marks =
      GridOf<MarkGrid>(CellRows(cells.size(), std::vector<std::int32_t>(cells[0].size(), 0)));
  return FindPath(maze, marks, maze.Rows(), maze.Cols());
}

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class FindPathCases : public testing::TestWithParam<SearchCase> {};

TEST_P(FindPathCases, GivesTheReportOrNone) {
  EXPECT_EQ(Search(GetParam().maze), GetParam().report);
}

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

TEST(FindPath, MarksTheStartAndEveryCellItEnters) {
  const auto maze = GridOf<MazeGrid>({{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}});
  auto marks = GridOf<MarkGrid>({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  ASSERT_TRUE(FindPath(maze, marks, 3, 4));
  EXPECT_EQ(CellsOf(marks), (CellRows{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}}));
}

TEST(FindPath, GivesTheSameReportEveryTime) {
  const CellRows maze = {{0, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}};
  EXPECT_EQ(Search(maze), Search(maze));
}

// Below two rows or two columns the start cell lies outside the grid: no report, and no cell
// is read or written, so a grid of no cells at all is safe to hand over.
TEST(FindPath, GivesNoneWhenTheStartLiesOutsideTheGrid) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> sizes = {
      {0, 0}, {1, 1}, {1, 5}, {5, 1}, {0, 3}};
  for (const auto& [rows, cols] : sizes) {
    MazeGrid maze(rows, cols);
    MarkGrid marks(rows, cols);
    for (std::int32_t r = 0; r < rows; ++r) {
      for (std::int32_t c = 0; c < cols; ++c) maze[r][c] = marks[r][c] = 0;
    }
    EXPECT_EQ(FindPath(maze, marks, rows, cols), std::nullopt) << rows << " x " << cols;
    for (std::int32_t r = 0; r < rows; ++r) {
      for (std::int32_t c = 0; c < cols; ++c) EXPECT_EQ(marks[r][c], 0);
    }
  }
}

TEST(FindPath, FillsTheMoveTableClockwiseFromUp) {
  auto marks = GridOf<MarkGrid>({{0, 0}, {0, 0}});
  FindPath(GridOf<MazeGrid>({{0, 0}, {0, 0}}), marks, 2, 2);
  const MoveOffset expected[8] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                  {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
  for (int dir = 0; dir < 8; ++dir) {
    EXPECT_EQ(moveTable[dir].dRow, expected[dir].dRow) << dir;
    EXPECT_EQ(moveTable[dir].dCol, expected[dir].dCol) << dir;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PerfectMaze.h"
#include "maze/FindPath.h"
#include "maze/Grid.h"

namespace {

struct Cell {
  std::int32_t row;
  std::int32_t col;
};

bool IsLastCell(const MazeLayout& maze, Cell cell) {
  return cell.row == maze.Rows() - 1 && cell.col == maze.Cols() - 1;
}

bool IsBorder(const MazeLayout& maze, Cell cell) {
  return cell.row == 0 || cell.col == 0 || cell.row == maze.Rows() - 1 ||
         cell.col == maze.Cols() - 1;
}

// How many open cells other than the last one a flood from (1, 1) reaches by steps up, down,
// left and right.
std::int64_t CellsReachedFromStart(const MazeLayout& maze) {
  std::vector<bool> reached(static_cast<std::size_t>(maze.Rows()) * maze.Cols());
  const auto index = [&](Cell cell) {
    return static_cast<std::size_t>(cell.row) * maze.Cols() + cell.col;
  };
  std::vector<Cell> toVisit{{1, 1}};
  reached[index({1, 1})] = true;
  std::int64_t count = 0;
  while (!toVisit.empty()) {
    const Cell cell = toVisit.back();
    toVisit.pop_back();
    ++count;
    for (const Cell next : {Cell{cell.row - 1, cell.col}, Cell{cell.row + 1, cell.col},
                            Cell{cell.row, cell.col - 1}, Cell{cell.row, cell.col + 1}}) {
      if (maze.IsOpen(next.row, next.col) && !IsLastCell(maze, next) && !reached[index(next)]) {
        reached[index(next)] = true;
        toVisit.push_back(next);
      }
    }
  }
  return count;
}

// What is wrong with the maze as a perfect one, or "" when nothing is. The last cell joins the
// maze diagonally, as the search steps to it; every other open cell must belong to one tree of
// steps up, down, left and right.
std::string FaultOf(const MazeLayout& maze) {
  const Cell last{maze.Rows() - 1, maze.Cols() - 1};
  if (!maze.IsOpen(last.row, last.col)) return "the last cell is a wall";
  if (!maze.IsOpen(last.row - 1, last.col - 1)) return "the last cell has no way in";
  std::int64_t openCells = 0;
  std::int64_t links = 0;
  for (std::int32_t row = 0; row < maze.Rows(); ++row) {
    for (std::int32_t col = 0; col < maze.Cols(); ++col) {
      const Cell cell{row, col};
      const bool open = maze.IsOpen(row, col);
      if (row % 2 == 1 && col % 2 == 1 && !IsBorder(maze, cell) && !open) return "a closed room";
      if (!open || IsLastCell(maze, cell)) continue;
      if (IsBorder(maze, cell)) return "an opening in the border";
      ++openCells;
      links += maze.IsOpen(row + 1, col);  // the border stops both before the grid's end
      links += maze.IsOpen(row, col + 1);
    }
  }
  if (CellsReachedFromStart(maze) != openCells) return "open cells apart from the rest";
  // Connected with one link fewer than cells is a tree: one way between any two cells, and no
  // corridor two cells wide, which would close a ring.
  if (links != openCells - 1) return "a ring";
  return "";
}

MazeGrid MazeGridOf(const MazeLayout& layout) {
  MazeGrid grid(layout.Rows(), layout.Cols());
  for (std::int32_t row = 0; row < layout.Rows(); ++row) {
    for (std::int32_t col = 0; col < layout.Cols(); ++col) {
      grid[row][col] = layout.IsOpen(row, col) ? 0 : 1;
    }
  }
  return grid;
}

std::optional<std::string> Solve(const MazeLayout& layout) {
  const MazeGrid maze = MazeGridOf(layout);
  MarkGrid marks(layout.Rows(), layout.Cols());
  for (std::int32_t row = 0; row < layout.Rows(); ++row) {
    for (std::int32_t col = 0; col < layout.Cols(); ++col) marks[row][col] = 0;
  }
  return FindPath(maze, marks, layout.Rows(), layout.Cols());
}

TEST(PerfectMaze, IsATreeWithAWayOutOnEverySmallSize) {
  for (std::int32_t rows = 3; rows <= 14; ++rows) {
    for (std::int32_t cols = 3; cols <= 14; ++cols) {
      for (std::uint64_t seed = 0; seed < 4; ++seed) {
        SplitMix64 random(seed);
        const MazeLayout maze = CarvePerfectMaze(rows, cols, random);
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + " seed " +
                     std::to_string(seed));
        EXPECT_EQ(FaultOf(maze), "");
        EXPECT_TRUE(Solve(maze).has_value());
      }
    }
  }
}

TEST(PerfectMaze, CarvesLongNarrowMazesWithoutRunningOutOfStack) {
  for (const auto& [rows, cols] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 20001}, {20000, 4}, {301, 400}}) {
    SplitMix64 random(9);
    const MazeLayout maze = CarvePerfectMaze(rows, cols, random);
    EXPECT_EQ(FaultOf(maze), "") << rows << " x " << cols;
    EXPECT_TRUE(Solve(maze).has_value()) << rows << " x " << cols;
  }
}

}  // namespace

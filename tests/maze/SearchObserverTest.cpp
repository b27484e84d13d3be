#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "maze/FindPath.h"
#include "tests/maze/GridBuilder.h"

namespace {

// Every step as a line of text: "enter r,c by d", "back r,c,d", "exit r,c by d".
class StepLog final : public SearchObserver {
 public:
  void Entered(std::int32_t row, std::int32_t col, std::int32_t dir) override {
    Add("enter", row, col, " by ", dir);
  }
  void CameBack(const PathEntry& entry) override {
    Add("back", entry.row, entry.col, ",", entry.dir);
  }
  void ReachedExit(std::int32_t row, std::int32_t col, std::int32_t dir) override {
    Add("exit", row, col, " by ", dir);
  }

  std::vector<std::string> lines;

 private:
  void Add(const char* what, std::int32_t row, std::int32_t col, const char* between,
           std::int32_t dir) {
    std::ostringstream line;
    line << what << ' ' << row << ',' << col << between << dir;
    lines.push_back(line.str());
  }
};

CellRows NoMarks(const CellRows& maze) {
  return CellRows(maze.size(), std::vector<std::int32_t>(maze.empty() ? 0 : maze[0].size(), 0));
}

std::vector<std::string> StepsOf(const CellRows& cells) {
  const auto maze = GridOf<MazeGrid>(cells);
  auto marks = GridOf<MarkGrid>(NoMarks(cells));
  StepLog log;
  FindWayOut(maze, marks, maze.Rows(), maze.Cols(), log);
  return log.lines;
}

TEST(SearchObserver, IsToldEachStepInTheOrderTheSearchMakesIt) {
  // A dead end first to the right, then the way down and left, around to the last cell.
  EXPECT_EQ(
      StepsOf({{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 0}}),
      (std::vector<std::string>{"enter 1,1 by 2", "back 1,1,3", "enter 1,1 by 5", "enter 2,0 by 3",
                                "enter 3,1 by 2", "enter 3,2 by 2", "exit 3,3 by 3"}));
  // Only a dead end: back to the start, which has no direction left, and the search ends.
  EXPECT_EQ(StepsOf({{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}}),
            (std::vector<std::string>{"enter 1,1 by 2", "back 1,1,3"}));
  // The start is the last cell: the exit at once.
  EXPECT_EQ(StepsOf({{1, 1}, {1, 1}}), (std::vector<std::string>{"exit 1,1 by 3"}));
  EXPECT_EQ(StepsOf({{1, 1, 1}, {1, 0, 1}, {1, 1, 1}}), std::vector<std::string>{});
}

TEST(SearchObserver, IsToldNothingWhenNoSearchIsMade) {
  for (const auto& cells : {CellRows{}, CellRows{{0}}, CellRows{{0, 0, 0}}}) {
    EXPECT_EQ(StepsOf(cells), std::vector<std::string>{}) << cells.size();
  }
}

// A maze of the given size from a small generator of its own, with walls at about 3 in 10.
CellRows RandomMaze(std::int32_t rows, std::int32_t cols, std::uint32_t& seed) {
  CellRows cells(rows, std::vector<std::int32_t>(cols));
  for (auto& row : cells) {
    for (auto& cell : row) {
      seed = seed * 1664525u + 1013904223u;
      cell = (seed >> 24) % 10 < 3 ? 1 : 0;
    }
  }
  return cells;
}

// Watches a search and walks along with it: each step must be one the search can make from
// where the walk stands, and a way back must take off the entry on top of the walked trail.
class WalkAlong final : public SearchObserver {
 public:
  explicit WalkAlong(const CellRows& maze) : maze_(maze), marks_(NoMarks(maze)) {
    marks_[1][1] = 1;
  }

  void Entered(std::int32_t row, std::int32_t col, std::int32_t dir) override {
    EXPECT_EQ(std::make_pair(row, col), here_);
    const std::int32_t nextRow = row + moveTable[dir].dRow;
    const std::int32_t nextCol = col + moveTable[dir].dCol;
    ASSERT_TRUE(nextRow >= 0 && nextRow < Rows() && nextCol >= 0 && nextCol < Cols());
    EXPECT_EQ(maze_[nextRow][nextCol], 0);
    EXPECT_EQ(marks_[nextRow][nextCol], 0) << "entered twice";
    marks_[nextRow][nextCol] = 1;
    trail.push_back({row, col, dir + 1});
    here_ = {nextRow, nextCol};
  }
  void CameBack(const PathEntry& entry) override {
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(std::make_tuple(entry.row, entry.col, entry.dir),
              std::make_tuple(trail.back().row, trail.back().col, trail.back().dir));
    trail.pop_back();
    here_ = {entry.row, entry.col};
  }
  void ReachedExit(std::int32_t row, std::int32_t col, std::int32_t dir) override {
    EXPECT_EQ(std::make_pair(row, col), here_);
    EXPECT_EQ(std::make_pair(row + moveTable[dir].dRow, col + moveTable[dir].dCol),
              std::make_pair(Rows(), Cols()));
    exitReached = true;
  }

  const CellRows& Marks() const { return marks_; }

  std::vector<PathEntry> trail;
  bool exitReached = false;

 private:
  std::int32_t Rows() const { return static_cast<std::int32_t>(maze_.size()); }
  std::int32_t Cols() const { return static_cast<std::int32_t>(maze_[0].size()); }

  const CellRows& maze_;
  CellRows marks_;
  std::pair<std::int32_t, std::int32_t> here_{1, 1};
};

// The steps told are the search's own: walking them gives its marks and its trail, and
// watching changes nothing of what it finds.
TEST(SearchObserver, WalkingTheStepsToldGivesTheSearchsMarksAndTrail) {
  std::uint32_t seed = 7;
  int waysOut = 0;
  for (int run = 0; run < 300; ++run) {
    const std::int32_t rows = 2 + run % 11;
    const std::int32_t cols = 2 + (run / 11) % 9;
    const CellRows cells = RandomMaze(rows, cols, seed);
    const auto maze = GridOf<MazeGrid>(cells);
    auto marks = GridOf<MarkGrid>(NoMarks(cells));
    WalkAlong walk(cells);
    const auto way = FindWayOut(maze, marks, rows, cols, walk);

    auto unwatchedMarks = GridOf<MarkGrid>(NoMarks(cells));
    const auto report = FindPath(maze, unwatchedMarks, rows, cols);
    ASSERT_EQ(way.has_value(), report.has_value());
    EXPECT_EQ(walk.exitReached, way.has_value());
    EXPECT_EQ(walk.Marks(), CellsOf(marks));
    EXPECT_EQ(CellsOf(marks), CellsOf(unwatchedMarks));
    if (!way) {
      EXPECT_TRUE(walk.trail.empty());
      continue;
    }
    ++waysOut;
    EXPECT_EQ(way->report, *report);
    ASSERT_EQ(walk.trail.size(), way->trail.size());
    for (std::size_t i = 0; i < walk.trail.size(); ++i) {
      EXPECT_EQ(std::make_tuple(walk.trail[i].row, walk.trail[i].col, walk.trail[i].dir),
                std::make_tuple(way->trail[i].row, way->trail[i].col, way->trail[i].dir));
    }
  }
  EXPECT_GT(waysOut, 30) << "the mazes should have ways out often enough to check trails";
}

// What an observer raises ends the search and passes out of it.
TEST(SearchObserver, EndsTheSearchWithWhatItRaises) {
  struct Refusing final : SearchObserver {
    void Entered(std::int32_t, std::int32_t, std::int32_t) override { throw std::bad_alloc(); }
    void CameBack(const PathEntry&) override {}
    void ReachedExit(std::int32_t, std::int32_t, std::int32_t) override {}
  } refusing;
  const auto maze = GridOf<MazeGrid>({{1, 1, 1}, {1, 0, 0}, {1, 1, 0}});
  auto marks = GridOf<MarkGrid>(NoMarks({{1, 1, 1}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_THROW(FindWayOut(maze, marks, 3, 3, refusing), std::bad_alloc);
}

}  // namespace

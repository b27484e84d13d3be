/*
 * Tests MazePicture, which turns a searched maze into SVG text, by reading back the attributes of
 * its elements with the ids grid, walls, open, explored, start, exit and trail. CellColours
 * rebuilds the colour each cell is shown in from the grid's fill and the cells each path paints.
 * ExpectEachKindInItsOwnColour then checks that walls, entered cells and other open cells each get
 * one distinct colour.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MazePicture.h"
#include "tests/maze/GridBuilder.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/SvgReading.h"

namespace {

SearchedMaze Searched(const CellRows& maze, const CellRows& marks,
                      std::optional<std::vector<PathEntry>> trail = std::nullopt) {
  // The marks grid and an optional trail go with the maze; no trail means no way out was found.
  return {GridOf<MazeGrid>(maze), GridOf<MarkGrid>(marks), std::move(trail)};
}

// The colour each cell shows: that of the path that paints it, else the grid's own.
std::map<std::pair<std::int64_t, std::int64_t>, std::string> CellColours(const std::string& svg,
                                                                         const CellRows& maze) {
  std::map<std::pair<std::int64_t, std::int64_t>, std::string> colours;
  const std::string gridColour = AttributeOf(svg, "grid", "fill").value_or("none");
  for (std::size_t r = 0; r < maze.size(); ++r) {
    for (std::size_t c = 0; c < maze[r].size(); ++c) {
      colours[{static_cast<std::int64_t>(r), static_cast<std::int64_t>(c)}] = gridColour;
    }
  }
  for (const char* id : {"walls", "open", "explored"}) {
    const auto data = AttributeOf(svg, id, "d");
    if (!data) continue;
    for (const auto& cell : CellsPaintedBy(*data)) {
      // A cell no longer in the grid colour was painted before, and a cell outside the grid is a
      // new map entry with an empty colour, so either case fails here.
      EXPECT_EQ(colours[cell], gridColour) << id << " paints a cell twice or outside the grid";
      colours[cell] = *AttributeOf(svg, id, "stroke");
    }
  }
  return colours;
}

// Walls, open cells and entered open cells: each kind in one colour of its own. Gives the
// grid's fill.
std::string ExpectEachKindInItsOwnColour(const CellRows& maze, const CellRows& marks) {
  const std::string svg = MazePicture(Searched(maze, marks));
  const auto colours = CellColours(svg, maze);
  std::map<int, std::set<std::string>> coloursOfKind;
  for (const auto& [cell, colour] : colours) {
    const auto [r, c] = cell;
    // Any nonzero maze value is a wall, as -3 and 7 show in the first grid; of the open cells,
    // marked ones were entered and the rest were not.
    const int kind = maze[r][c] != 0 ? 0 : (marks[r][c] != 0 ? 1 : 2);
    coloursOfKind[kind].insert(colour);
  }
  std::set<std::string> allColours;
  for (const auto& [kind, set] : coloursOfKind) {
    EXPECT_EQ(set.size(), 1u) << "kind " << kind << " in several colours\n" << svg;
    allColours.insert(set.begin(), set.end());
  }
  // With one colour per kind, as many distinct colours as kinds means no two kinds share one.
  EXPECT_EQ(allColours.size(), coloursOfKind.size()) << "kinds share a colour\n" << svg;
  return AttributeOf(svg, "grid", "fill").value_or("none");
}

TEST(MazePicture, ShowsEveryCellInTheColourOfItsKind) {
  // Runs at both edges and single cells, and each kind once the one with the most runs, which
  // the picture fills the grid with instead of drawing it.
  const std::set<std::string> gridFills = {
      ExpectEachKindInItsOwnColour(
          {{1, 1, 1, 1, 1}, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {-3, 0, 0, 0, 7}},
          {{0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}, {1, 0, 0, 1, 1}, {0, 0, 0, 0, 0}}),
      ExpectEachKindInItsOwnColour({{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
                                   {{1, 0, 1, 0, 1}, {1, 0, 1, 0, 1}}),
      ExpectEachKindInItsOwnColour({{0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}},
                                   {{0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}})};
  // Three different fills mean the grid fill went to a different kind in each grid.
  EXPECT_EQ(gridFills.size(), 3u);
}

TEST(MazePicture, ShowsABlockedStartAsAWall) {
  // The start at row 1, column 1 holds 5, a wall, although it is marked.
  const std::string svg =
      MazePicture(Searched({{1, 1, 1}, {1, 5, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
  EXPECT_FALSE(AttributeOf(svg, "walls", "d"));  // the walls are all of the grid
  EXPECT_FALSE(AttributeOf(svg, "explored", "d"));
  EXPECT_TRUE(AttributeOf(svg, "start", "cx"));
}

TEST(MazePicture, SaysWhetherThereIsAWayOut) {
  const CellRows walled = {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}};
  const CellRows startOnly = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  const std::string noWay = MazePicture(Searched(walled, startOnly));
  EXPECT_NE(noWay.find("<title>No way out: the search entered 1 cell</title>"), std::string::npos);
  EXPECT_NE(noWay.find(">No way out: the search entered 1 cell</text>"), std::string::npos);
  EXPECT_FALSE(AttributeOf(noWay, "trail", "d"));
  // The exit sits at the corner beyond the last cell, here x = 3 in a 3 by 3 grid.
  EXPECT_EQ(AttributeOf(noWay, "exit", "cx"), "3");  // where the way would have led

  const std::string way =
      MazePicture(Searched({{1, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                           std::vector<PathEntry>{{1, 1, 4}}));
  // Two cells: the one trail entry and the last cell, from which the exit is reached.
  EXPECT_NE(way.find("<title>A way out through 2 cells</title>"), std::string::npos);
  EXPECT_TRUE(AttributeOf(way, "trail", "d"));
}

TEST(MazePicture, DrawsGridsTooSmallToSearch) {
  const ScratchDirectory dir;
  const std::vector<std::pair<CellRows, const char*>> grids = {
      {{}, "0x0"}, {{{0}}, "1x1"}, {{{0, 0, 0, 0}}, "1x4"}, {{{}, {}}, "2x0"}};
  for (const auto& [cells, name] : grids) {
    const std::string svg = MazePicture(Searched(cells, cells));
    // XmlProblemsIn reads a file, so each picture is first written under the grid's name.
    EXPECT_EQ(XmlProblemsIn(dir.Write(name, svg)), "") << name;
    EXPECT_NE(svg.find("No way out: the search entered 0 cells"), std::string::npos) << name;
    EXPECT_FALSE(AttributeOf(svg, "start", "cx")) << name << ": the start lies outside the grid";
  }
}

}  // namespace

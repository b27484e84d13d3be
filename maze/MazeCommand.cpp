#include "MazeCommand.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "classlib/core/CommaTextFile.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/IntegerText.h"
#include "classlib/core/TextBox.h"
#include "maze/FindPath.h"
#include "maze/Grid.h"
#include "maze/GridEcho.h"
#include "maze/PathReport.h"

namespace {

void RefuseNegativeSizes(std::int32_t rows, std::int32_t cols) {
  if (rows < 0 || cols < 0) {
    throw ERangeError("The number of rows and columns must not be negative");
  }
}

}  // namespace

void RunMazeCommand(const FileName& file, std::string_view rowsText, std::string_view colsText,
                    TextBox& mazeBox, TextBox& markBox, TextBox& reportBox,
                    std::optional<SearchedMaze>* searched, SearchObserver* observer) {
  mazeBox.Clear();
  markBox.Clear();
  // The file's items, read one by one as the cells take them; the items no cell takes are
  // never read.
  std::optional<CommaTextFile> items(file);
  const std::int32_t rows = StrToInt(rowsText);
  const std::int32_t cols = StrToInt(colsText);
  RefuseNegativeSizes(rows, cols);

  MazeGrid maze(rows, cols);
  FillMazeGrid(maze, items->Items(), mazeBox);
  items.reset();  // the text's memory goes back before the mark grid takes its own

  MarkGrid marks(rows, cols);
  FillMarkGrid(marks, markBox);

  std::optional<std::vector<PathEntry>> trail;
  const auto showWayOut = [&](const PathStack& way) {
    reportBox.SetText(PathReport(way));
    // Only a caller that draws the way pays for a copy of the trail.
    if (searched != nullptr) trail.emplace(way.Entries().begin(), way.Entries().end());
  };
  if (observer != nullptr) {
    FindPath(maze, marks, rows, cols, *observer, showWayOut);
  } else {
    FindPath(maze, marks, rows, cols, showWayOut);
  }
  if (searched != nullptr) {
    searched->emplace(SearchedMaze{std::move(maze), std::move(marks), std::move(trail)});
  }
}

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "classlib/core/FileName.h"
#include "maze/Grid.h"
#include "maze/PathStack.h"

class SearchObserver;
class TextBox;

// The grids as the search left them, and the trail of the way out when there is one (see
// WayOut), for callers that draw the outcome of a run.
struct SearchedMaze {
  MazeGrid maze;
  MarkGrid marks;
  std::optional<std::vector<PathEntry>> trail;
};

// The maze command: reads the maze file `file` (a typed name, as the window gives it, or one
// given on a command line), converts `rowsText` and `colsText` to the grid's size, echoes the
// maze grid into `mazeBox` and the empty mark grid into `markBox`, searches for a way out
// and, when there is one, puts the path report into `reportBox`, which is otherwise left alone.
//
// Every failure raises at once and leaves the boxes as far as the command got: both echo
// boxes are cleared first, the maze echo holds every cell stored before an error in the
// grid, and the report box changes only when a report is shown. Sizes that are negative
// raise ERangeError; a grid that cannot be held raises std::bad_alloc.
//
// A headless caller that draws the maze passes `searched`: the boxes show neither the marks
// nor the trail, so a run that ends without error hands over its grids and trail there. An
// `observer`, when given, is told every step of the search (see FindWayOut).
void RunMazeCommand(const FileName& file, std::string_view rowsText, std::string_view colsText,
                    TextBox& mazeBox, TextBox& markBox, TextBox& reportBox,
                    std::optional<SearchedMaze>* searched = nullptr,
                    SearchObserver* observer = nullptr);

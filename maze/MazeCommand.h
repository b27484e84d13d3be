#pragma once

#include <string_view>

class TextBox;

// The maze command: reads the maze file named by `fileName`, converts `rowsText` and
// `colsText` to the grid's size, echoes the maze grid into `mazeBox` and the empty mark grid
// into `markBox`, searches for a way out and, when there is one, puts the path report into
// `reportBox`, which is otherwise left alone.
//
// Every failure raises at once and leaves the boxes as far as the command got: both echo
// boxes are cleared first, the maze echo holds every cell stored before an error in the
// grid, and the report box changes only when a report is shown. Sizes that are negative
// raise ERangeError; a grid that cannot be held raises std::bad_alloc.
void RunMazeCommand(std::string_view fileName, std::string_view rowsText, std::string_view colsText,
                    TextBox& mazeBox, TextBox& markBox, TextBox& reportBox);

#pragma once

#include <string>

#include "maze/MazeCommand.h"

// An SVG picture of a maze after the search, one square a cell: walls dark, open cells light,
// the cells the search entered tinted; the trail of the way out as one line from the start
// cell through every cell of the report and the last cell on to the exit beyond the grid; the
// start and the exit marked; and a caption (also the title) that says whether there is a way
// out. Cells are one unit of the picture, the grid's top-left corner at 0,0, so the trail's
// points are (column, row) of its cells, the exit (cols, rows).
std::string MazePicture(const SearchedMaze& searched);

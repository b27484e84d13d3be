#pragma once

#include <cstdint>

#include "MazeLayout.h"
#include "SplitMix64.h"

// A perfect maze of rows x cols cells, both at least 3: exactly one way between any two open
// cells, corridors one cell wide, and the border closed but for the last cell
// (rows - 1, cols - 1).
//
// The rooms are the cells at odd row and column inside the border, (1, 1) the first; a
// depth-first walk over them in random order opens the wall between each room and the one it
// goes on to. The last cell, on the border, joins the maze by one diagonal step from
// (rows - 2, cols - 2), just as the exit lies one diagonal step beyond it: a search over eight
// directions walks that line out. When a size is even, the row or column just inside the
// border holds no rooms, and a dead end of one or two cells leads there from the last room.
MazeLayout CarvePerfectMaze(std::int32_t rows, std::int32_t cols, SplitMix64& random);

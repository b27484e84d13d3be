#pragma once

#include "classlib/core/ItemReader.h"
#include "maze/Grid.h"

class TextBox;

// Stores the items in row order, each converted by the integer rule, and echoes every value
// into `echo` as soon as it is stored, a line end after each row. Raises the string list's
// error, with the item index, when the items run out, and the integer rule's for an item that
// is no integer; the echo then holds every cell stored before.
void FillMazeGrid(MazeGrid& maze, ItemReader items, TextBox& echo);

// Sets every cell to 0 and echoes the grid in the same way.
void FillMarkGrid(MarkGrid& marks, TextBox& echo);

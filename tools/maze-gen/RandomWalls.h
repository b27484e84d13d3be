#pragma once

#include <cstdint>

#include "MazeOutput.h"
#include "SplitMix64.h"

// A maze of rows x cols cells with a wall in each cell at the given chance, but for the start
// cell (1, 1) and the last cell (rows - 1, cols - 1), which are open. Written row by row as it
// is made, so that a maze of any size takes the memory of one row; it stops once a row cannot
// be written.
void WriteRandomWalls(std::int32_t rows, std::int32_t cols, double wallChance, SplitMix64& random,
                      MazeOutput& out);

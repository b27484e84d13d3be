/*
 * Builds the all-wall grid, sized in size_t so that rows x cols cannot overflow int32.
 */
#include "MazeLayout.h"

MazeLayout::MazeLayout(std::int32_t rows, std::int32_t cols)
    : rows_(rows),
      cols_(cols),
      walls_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 1) {}

#include "RandomWalls.h"

#include <vector>

void WriteRandomWalls(std::int32_t rows, std::int32_t cols, double wallChance, SplitMix64& random,
                      MazeOutput& out) {
  std::vector<std::uint8_t> walls(static_cast<std::size_t>(cols));
  for (std::int32_t row = 0; row < rows && !out.Failed(); ++row) {
    for (std::int32_t col = 0; col < cols; ++col) {
      // Drawn for the open cells too, so that the same seed gives the same walls elsewhere.
      const bool wall = random.Chance(wallChance);
      const bool keptOpen = (row == 1 && col == 1) || (row == rows - 1 && col == cols - 1);
      walls[static_cast<std::size_t>(col)] = wall && !keptOpen ? 1 : 0;
    }
    out.WriteRow(walls);
  }
}

#pragma once

#include <cstddef>
#include <cstdint>

// Where things go in a maze's picture and how large they are, in cells, the picture's unit.
struct Layout {
  std::int64_t rows;
  std::int64_t cols;
  std::int64_t pixelsPerCell;  // as the picture is first shown
  std::int64_t margin;         // page around the grid, with room for the exit and its marker
  std::int64_t captionBand;    // above the margin
  double captionSize;
  double trailWidth;
  double markerRadius;

  std::int64_t Width() const { return cols + 2 * margin; }
  std::int64_t Height() const { return rows + 2 * margin + captionBand; }
};

// Sizes the picture of a rows x cols grid so that it is first shown at a useful size, its line
// and markers can be seen at any size of maze, and a caption of `captionLength` characters fits.
Layout LayOut(std::int64_t rows, std::int64_t cols, std::size_t captionLength);

#include "PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid's longer side is first shown about this wide, unless cells would get smaller than a
// pixel or larger than a thumb; the caption is shown at least this large.
constexpr std::int64_t kShownPixels = 800;
constexpr std::int64_t kLargestCellPixels = 40;
constexpr double kSmallestCaptionPixels = 14;
constexpr double kLargestCaptionPixels = 48;
constexpr double kCaptionCharacterWidth = 0.6;  // of the font size, about, in a sans-serif font
constexpr double kCaptionShare = 0.9;           // of the picture's width the caption may take
constexpr double kCaptionFontShare = 1.0 / 40;  // of the picture's width, where the caption fits

// Where a cell is a pixel or two, the line and the markers keep a few pixels to be seen.
void SizeTrailAndMarkers(Layout& layout) {
  const auto cellPixels = static_cast<double>(layout.pixelsPerCell);
  layout.trailWidth = std::max(0.3, 2.5 / cellPixels);
  layout.markerRadius = std::max(0.45, 7 / cellPixels);
  layout.margin = std::max<std::int64_t>(1, std::llround(std::ceil(layout.markerRadius + 0.5)));
}

}  // namespace

Layout LayOut(std::int64_t rows, std::int64_t cols, std::size_t captionLength) {
  Layout layout{rows, cols, 1, 1, 1, 0, 0, 0};
  const std::int64_t longest = std::max<std::int64_t>({rows, cols, 1});
  layout.pixelsPerCell = std::clamp<std::int64_t>(kShownPixels / longest, 1, kLargestCellPixels);
  SizeTrailAndMarkers(layout);

  // A small grid is shown larger, so that its caption fits at a readable size; a long and
  // narrow one is not, as its longer side would then be larger than the grid needs.
  const double captionWidth = kCaptionCharacterWidth * static_cast<double>(captionLength);
  const double neededPixels = kSmallestCaptionPixels * captionWidth / kCaptionShare;
  const auto neededCellPixels = std::min<std::int64_t>(
      std::llround(std::ceil(neededPixels / static_cast<double>(layout.Width()))),
      kShownPixels / longest);
  if (neededCellPixels > layout.pixelsPerCell) {
    layout.pixelsPerCell = neededCellPixels;
    SizeTrailAndMarkers(layout);
  }

  const auto cellPixels = static_cast<double>(layout.pixelsPerCell);
  const double widthPixels = static_cast<double>(layout.Width()) * cellPixels;
  const double fontPixels = std::min(
      std::clamp(widthPixels * kCaptionFontShare, kSmallestCaptionPixels, kLargestCaptionPixels),
      kCaptionShare * widthPixels / captionWidth);
  layout.captionSize = fontPixels / cellPixels;
  layout.captionBand = std::llround(std::ceil(layout.captionSize * 1.8));
  return layout;
}

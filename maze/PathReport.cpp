#include "PathReport.h"

namespace {

// The report's lines: "top=", a line for each entry and an empty one after it, and the last,
// empty line; each ends with a single line feed.
std::size_t LineFeeds(const PathStack& trail) noexcept { return 2 * trail.Entries().size() + 2; }

}  // namespace

std::size_t PathReport::PairedLength() const {
  // Every line feed is stored with a carriage return before it.
  return trail_.TextFormLength() + 1 + LineFeeds(trail_);
}

bool PathReport::PairedLengthAtMost(std::size_t length) const {
  // "index:row,col,dir" at its longest, its two line ends paired; the first line and the last.
  constexpr std::size_t kLongestLine = 4 * 11 + 3 + 4;
  constexpr std::size_t kFirstAndLast = 4 + 11 + 2 + 2;
  if (length >= kFirstAndLast &&
      trail_.Entries().size() <= (length - kFirstAndLast) / kLongestLine) {
    return true;  // sure without counting
  }
  return PairedLength() <= length;
}

void PathReport::WriteParts(const std::function<void(std::string_view)>& take) const {
  trail_.WriteTextForm(take);
  take("\n");
}

std::string PathReport::Text() const {
  std::string report;
  report.reserve(trail_.TextFormLength() + 1);
  WriteParts([&](std::string_view part) { report += part; });
  return report;
}

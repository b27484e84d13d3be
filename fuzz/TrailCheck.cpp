/*
 * Holds a path report to its form and then to the maze. ReadEntries parses the text strictly
 * through ReportReader, where any piece out of place aborts. The entries are then written back,
 * and that text must equal the report, which rules out the number forms the reader alone lets
 * through. Last, the trail is walked on the maze: it must start at (1, 1), hold distinct cells
 * that are inside and open, take one step at a time by each entry's dir, and end one step before
 * the last cell.
 */
#include "TrailCheck.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Require.h"

namespace {

// This table matches the one in ExpectedRun; a dir of d in the report names kStep[d - 1].
constexpr int kStep[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

// One trail entry as the report writes it, with dir counted from 1.
struct Entry {
  std::int32_t row;
  std::int32_t col;
  std::int32_t dir;
};

// Reads the report's pieces in order; any piece out of place fails the check.
class ReportReader {
 public:
  // The reader keeps only a view, so the report text must outlive it.
  explicit ReportReader(std::string_view text) : text_(text) {}

  void Expect(std::string_view piece) {
    Require(text_.starts_with(piece), "the report has its fixed pieces in place");
    text_.remove_prefix(piece.size());
  }

  std::int32_t Integer() {
    std::int32_t value = 0;
    // from_chars accepts a leading minus but not a plus or blanks; leading zeros pass here and are
    // caught by the write-back check in CheckReport.
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    Require(error == std::errc() && end != text_.data(), "the report has an integer in place");
    text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
    return value;
  }

  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

std::vector<Entry> ReadEntries(std::string_view report) {
  ReportReader reader(report);
  reader.Expect("top=");
  const std::int32_t top = reader.Integer();
  reader.Expect("\n");
  // A top of -1 means no entries, and the loop runs top + 1 times.
  Require(top >= -1, "top is at least -1");
  std::vector<Entry> entries;
  for (std::int32_t index = 0; index <= top; ++index) {
    Require(reader.Integer() == index, "the entries are numbered from 0");
    reader.Expect(":");
    Entry entry{};
    entry.row = reader.Integer();
    reader.Expect(",");
    entry.col = reader.Integer();
    reader.Expect(",");
    entry.dir = reader.Integer();
    // Each entry ends its own line and is followed by an empty one.
    reader.Expect("\n\n");
    entries.push_back(entry);
  }
  // One last line end follows the entries, so an empty trail reads "top=-1\n\n".
  reader.Expect("\n");
  Require(reader.AtEnd(), "nothing follows the report's last line end");
  return entries;
}

// Decimal forms only: the entries written again must give the very same text.
std::string Written(const std::vector<Entry>& entries) {
  // With no entries this gives top=-1, matching the reader.
  std::string text = "top=" + std::to_string(static_cast<int>(entries.size()) - 1) + "\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    text += std::to_string(i) + ":" + std::to_string(e.row) + "," + std::to_string(e.col) + "," +
            std::to_string(e.dir) + "\n\n";
  }
  return text + "\n";
}

std::pair<int, int> StepFrom(const Entry& entry) {
  // Callers check that dir lies between 1 and 8 first: a dir of 3 uses kStep[2], one column to the
  // right.
  const auto& step = kStep[entry.dir - 1];
  return {entry.row + step[0], entry.col + step[1]};
}

}  // namespace

void CheckReport(std::string_view report, const Cells& maze) {
  const std::vector<Entry> entries = ReadEntries(report);
  // This catches forms such as "007" or "-0" that the reader accepts.
  Require(Written(entries) == report, "every integer is in plain decimal form");

  const int rows = static_cast<int>(maze.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(maze[0].size());
  const auto inside = [&](int r, int c) { return r >= 0 && r < rows && c >= 0 && c < cols; };
  const std::pair<int, int> lastCell = {rows - 1, cols - 1};
  // An empty trail fits only a 2x2 maze, whose last cell (1, 1) is the start itself.
  if (entries.empty()) {
    Require(lastCell == std::make_pair(1, 1),
            "an empty trail only when the start is the last cell");
    return;
  }
  Require(entries.front().row == 1 && entries.front().col == 1, "the trail starts at (1, 1)");

  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    Require(e.dir >= 1 && e.dir <= 8, "every dir lies between 1 and 8");
    Require(inside(e.row, e.col), "every entry is a cell inside the grid");
    // emplace reports false for a cell already on the trail.
    Require(seen.emplace(e.row, e.col).second, "no cell is on the trail twice");
    if (i > 0) {
      // Only the start cell is exempt from holding 0.
      Require(maze[e.row][e.col] == 0, "every cell after the start is open");
      // Each entry's dir is checked in the iteration before StepFrom uses it.
      Require(StepFrom(entries[i - 1]) == std::make_pair(e.row, e.col),
              "every entry is one step from the one before, by its dir less one");
    }
  }
  // For example, in a 4x4 maze a last entry (2, 3) with dir 5, which is down, steps to (3, 3).
  Require(StepFrom(entries.back()) == lastCell, "the last entry steps to the last cell");
  Require(maze[lastCell.first][lastCell.second] == 0, "the last cell is open");
  Require(!seen.contains(lastCell), "the last cell is not on the trail");
}

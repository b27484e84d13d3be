/*
 * Works out, from the reference text rules alone, what one maze command run must leave. The size
 * texts convert first; then the file content is cut into lines, joined again with CR LF and split
 * into items that fill the maze row by row, echoing each value. A bad size or a missing or bad
 * item stops the run with the error it must give, and the echoes show how far it got.
 * ReachableCells floods open cells from (1, 1) and decides whether the exit can be reached and
 * which cells a failed search marks.
 */
#include "ExpectedRun.h"

#include <optional>
#include <utility>

#include "ReferenceText.h"

namespace {

// Index 0 is up and index 1 is up-and-right, so a loop that starts at 2 skips exactly those two
// directions.
constexpr int kStep[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

std::string NotAnInteger(std::string_view text) {
  return "EConvertError: '" + std::string(text) + "' is not a valid integer value";
}

// Fills the maze from the items in row order, echoing each value; gives the error that stops
// it, or nothing.
std::string FillMaze(const std::vector<std::string>& items, std::int32_t rows, std::int32_t cols,
                     ExpectedRun& run) {
  // The caller has already refused negative sizes. A maze with 0 rows or 0 columns needs no items
  // and leaves the echo without any value.
  Cells maze(static_cast<std::size_t>(rows), std::vector<std::int32_t>(cols));
  std::size_t index = 0;
  for (auto& row : maze) {
    for (auto& cell : row) {
      // The message names the index of the first missing item: a 2x2 maze given three items fails
      // with "(3)".
      if (index >= items.size()) {
        return "EStringListError: List index out of bounds (" + std::to_string(index) + ")";
      }
      const auto value = ReferenceInteger(items[index]);
      if (!value) return NotAnInteger(items[index]);
      cell = *value;
      // Each value is echoed as soon as it converts, so a later failure leaves the earlier cells
      // in the echo, with a row end only after each complete row.
      run.mazeEcho += std::to_string(cell);
      ++index;
    }
    run.mazeEcho += "\r\n";
  }
  // The maze is kept only once every cell has converted; on any failure it stays empty.
  run.maze = std::move(maze);
  return {};
}

}  // namespace

ExpectedRun ExpectRun(std::string_view content, std::string_view rowsText,
                      std::string_view colsText) {
  ExpectedRun run;
  const auto rows = ReferenceInteger(rowsText);
  const auto cols = ReferenceInteger(colsText);
  // The rows text is checked first, so when both texts fail the message names the rows text.
  if (!rows) return run.error = NotAnInteger(rowsText), run;
  if (!cols) return run.error = NotAnInteger(colsText), run;
  if (*rows < 0 || *cols < 0) {
    return run.error = "ERangeError: The number of rows and columns must not be negative", run;
  }
  run.rows = *rows;
  run.cols = *cols;
  // Line breaks thus act as white space between items.
  const auto items = ReferenceItems(ReferenceJoined(ReferenceLines(content)));
  run.error = FillMaze(items, *rows, *cols, run);
  if (!run.error.empty()) return run;

  // One row of zeros per maze row, written only once the maze has filled: a 2x3 maze gives
  // "000\r\n000\r\n".
  for (std::int32_t r = 0; r < *rows; ++r) run.markEcho += std::string(*cols, '0') + "\r\n";
  // With either size below 2 the start cell lies outside the grid, and wayOut stays false.
  if (*rows >= 2 && *cols >= 2) run.wayOut = ReachableCells(run.maze)[*rows - 1][*cols - 1];
  return run;
}

std::vector<std::vector<bool>> ReachableCells(const Cells& maze) {
  const int rows = static_cast<int>(maze.size());
  // The column count comes from the first row, so every row is taken to be that long.
  const int cols = rows == 0 ? 0 : static_cast<int>(maze[0].size());
  std::vector<std::vector<bool>> reached(rows, std::vector<bool>(cols, false));
  if (rows < 2 || cols < 2) return reached;
  std::vector<std::pair<int, int>> toVisit = {{1, 1}};
  // The start cell counts as reached whatever value it holds; its own value is never tested.
  reached[1][1] = true;
  while (!toVisit.empty()) {
    const auto [row, col] = toVisit.back();
    toVisit.pop_back();
    const bool atStart = row == 1 && col == 1;
    // Each cell is pushed at most once, because it is marked reached before the push, so the start
    // cell is expanded only once and loses directions 0 and 1 only there.
    for (int dir = atStart ? 2 : 0; dir < 8; ++dir) {
      const int r = row + kStep[dir][0];
      const int c = col + kStep[dir][1];
      // The bounds are tested before indexing, and only cells holding 0 are entered.
      if (r < 0 || r >= rows || c < 0 || c >= cols || reached[r][c] || maze[r][c] != 0) continue;
      reached[r][c] = true;
      toVisit.emplace_back(r, c);
    }
  }
  return reached;
}

// Runs the whole maze command on arbitrary input: the first line is the rows text, the second
// the cols text, the rest the maze file. Every outcome is held to what the rules give: the
// error with its message, both echoes, and the report, whose trail must be a real way through
// the maze. The search is then run again on grids with a border of open cells around them,
// which it must neither enter nor mark.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ExpectedRun.h"
#include "PipedFile.h"
#include "ReferenceText.h"
#include "Require.h"
#include "ScratchFile.h"
#include "TrailCheck.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/MemoText.h"
#include "maze/FindPath.h"
#include "maze/Grid.h"
#include "maze/MazeCommand.h"

namespace {

// Larger grids are the business of the size tests; these keep every run quick.
constexpr std::int32_t kLargestSize = 12;

const std::string kReportBefore = "Memo4\r\n";

struct Input {
  std::string_view rowsText;
  std::string_view colsText;
  std::string_view content;
};

std::optional<Input> Split(std::string_view data) {
  const std::size_t rowsEnd = data.find('\n');
  if (rowsEnd == std::string_view::npos) return std::nullopt;
  const std::size_t colsEnd = data.find('\n', rowsEnd + 1);
  if (colsEnd == std::string_view::npos) return std::nullopt;
  return Input{data.substr(0, rowsEnd), data.substr(rowsEnd + 1, colsEnd - rowsEnd - 1),
               data.substr(colsEnd + 1)};
}

bool IsSmallOrRefused(const Input& input) {
  const auto rows = ReferenceInteger(input.rowsText);
  const auto cols = ReferenceInteger(input.colsText);
  if (!rows || !cols || *rows < 0 || *cols < 0) return true;
  return *rows <= kLargestSize && *cols <= kLargestSize;
}

struct Boxes {
  MemoText maze{"Memo2\r\n"};
  MemoText marks{"Memo3\r\n"};
  MemoText report{kReportBefore};
};

// The class and message of the error that ended the run, or empty. Anything that is not one of
// the library's errors escapes, and libFuzzer reports it.
std::string Run(const FileName& file, const Input& input, Boxes& boxes) {
  try {
    RunMazeCommand(file, input.rowsText, input.colsText, boxes.maze, boxes.marks, boxes.report);
  } catch (const Exception& error) {
    return std::string(error.ClassName()) + ": " + error.Message();
  }
  return {};
}

// The grid with one more row and one more column of open, unmarked cells, which the search
// would enter if it ever looked at them. A step to column -1 lands on the extra cell of the
// row before, and a step to row -1 or row rows + 1 falls outside the allocation, where
// AddressSanitizer sees it.
template <typename GridType>
GridType Bordered(const Cells& cells, std::int32_t rows, std::int32_t cols) {
  GridType grid(rows + 1, cols + 1);
  for (std::int32_t r = 0; r <= rows; ++r) {
    for (std::int32_t c = 0; c <= cols; ++c) grid[r][c] = r < rows && c < cols ? cells[r][c] : 0;
  }
  return grid;
}

void CheckSearchStaysInside(const ExpectedRun& expected, const std::string& reportShown) {
  const std::int32_t rows = expected.rows;
  const std::int32_t cols = expected.cols;
  const Cells zeros(rows, std::vector<std::int32_t>(cols, 0));
  const auto maze = Bordered<MazeGrid>(expected.maze, rows, cols);
  auto marks = Bordered<MarkGrid>(zeros, rows, cols);
  const auto report = FindPath(maze, marks, rows, cols);

  Require(report.has_value() == expected.wayOut, "a report exactly when the last cell is reached");
  Require((report ? WithPairedLineBreaks(*report) : kReportBefore) == reportShown,
          "the report box shows the search's report, or what it showed before");
  for (std::int32_t r = 0; r <= rows; ++r) Require(marks[r][cols] == 0, "no border cell marked");
  for (std::int32_t c = 0; c <= cols; ++c) Require(marks[rows][c] == 0, "no border cell marked");

  const auto reachable = ReachableCells(expected.maze);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < cols; ++c) {
      Require(marks[r][c] == 0 || reachable[r][c], "only reachable cells are marked");
      if (!report) Require(marks[r][c] == (reachable[r][c] ? 1 : 0), "a failed search marks all");
    }
  }
  if (report) CheckReport(*report, expected.maze);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input || !IsSmallOrRefused(*input)) return 0;
  Boxes boxes;
  std::string error;
  if (const auto piped = PipedFile::Holding(input->content)) {
    error = Run(piped->Name(), *input, boxes);
  } else {
    const ScratchFile file;
    file.Write(input->content);
    error = Run(file.Path(), *input, boxes);
  }
  const ExpectedRun expected = ExpectRun(input->content, input->rowsText, input->colsText);
  Require(error == expected.error, "the run ends with the error the rules give, or none");
  Require(boxes.maze.View() == expected.mazeEcho, "the maze echo shows how far the run got");
  Require(boxes.marks.View() == expected.markEcho, "the mark echo is rows of zeros, or empty");
  if (!error.empty()) {
    Require(boxes.report.View() == kReportBefore, "a failed run keeps the report box");
    return 0;
  }
  CheckSearchStaysInside(expected, boxes.report.View());
  return 0;
}

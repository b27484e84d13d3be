/*
 * Formats each row as 0s and 1s separated by blanks, one line per row.
 */
#include "MazeOutput.h"

void MazeOutput::WriteRow(std::span<const std::uint8_t> walls) {
  line_.clear();
  for (std::size_t col = 0; col < walls.size(); ++col) {
    if (col > 0) line_ += ' ';
    line_ += walls[col] != 0 ? '1' : '0';
  }
  line_ += '\n';
  // One write per row; a failed write sets the stream's state, which Failed reads.
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void MazeOutput::WriteLayout(const MazeLayout& maze) {
  const auto cols = static_cast<std::size_t>(maze.Cols());
  // Stops at the first failed row rather than formatting the rest.
  for (std::int32_t row = 0; row < maze.Rows() && !Failed(); ++row) {
    WriteRow({maze.Row(row), cols});
  }
}

// True only when the flush leaves the stream good, so any earlier failure also gives false.
bool MazeOutput::Finish() { return static_cast<bool>(out_.flush()); }

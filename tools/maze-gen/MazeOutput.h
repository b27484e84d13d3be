#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "MazeLayout.h"

// Writes a maze file as people write one: the values of a row separated by blanks, 1 for a
// wall and 0 for an open cell, one row a line. Once a write has failed nothing more is
// written, so that a maze too large for where it goes is not made to its end for nothing.
class MazeOutput {
 public:
  explicit MazeOutput(std::ostream& out) : out_(out) {}

  void WriteRow(std::span<const std::uint8_t> walls);
  void WriteLayout(const MazeLayout& maze);

  // Whether a write has failed, after which the maze need not be made any further.
  bool Failed() const { return !out_; }

  // Flushes the stream; false when anything written did not reach it.
  bool Finish();

 private:
  std::ostream& out_;
  std::string line_;  // kept between rows, so that its room is allocated once
};

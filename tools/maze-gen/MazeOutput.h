#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "MazeLayout.h"

// Writes a maze file as people write one: the values of a row separated by blanks, 1 for a
// wall and 0 for an open cell, one row a line.
class MazeOutput {
 public:
  explicit MazeOutput(std::FILE* out) : out_(out) {}

  void WriteRow(std::span<const std::uint8_t> walls);
  void WriteLayout(const MazeLayout& maze);

  // Flushes the stream; false when anything written did not reach it.
  bool Finish();

 private:
  std::FILE* out_;
  std::string line_;  // kept between rows, so that its room is allocated once
};

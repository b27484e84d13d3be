#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDirectory.h"

// Runs maze-solve, the program itself, in a scratch directory with the worked example.
class MazeSolve : public testing::Test {
 protected:
  ProgramRun Solve(const std::vector<std::string>& args) {
    return RunProgram(MAZE_SOLVE_PROGRAM, args);
  }

  ScratchDirectory dir;
  const std::string workedExample = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
};

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// --help is read in a terminal, most often one of 80 columns: a longer line wraps mid-word.
TEST(ToolHelp, EveryLineFitsEightyColumns) {
  for (const std::string program : {MAZE_SOLVE_PROGRAM, MAZE_GEN_PROGRAM}) {
    const ProgramRun help = RunProgram(program, {"--help"});
    ASSERT_EQ(help.exitStatus, 0) << program;
    std::istringstream lines(help.out);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_LE(line.size(), 80U) << program << " --help, line " << count + 1 << ": " << line;
    }
    EXPECT_GT(count, 3U) << help.out;
  }
}

}  // namespace

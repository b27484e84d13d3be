#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

// Without a display the program cannot open its window; it says so in one line instead of
// crashing, whether no display is named or the named one cannot be reached.
TEST(Program, SaysSoInOneLineWhenThereIsNoDisplay) {
  const std::vector<std::vector<std::string>> environments = {
      {"PATH=/usr/bin:/bin", "HOME=/tmp"},
      {"PATH=/usr/bin:/bin", "HOME=/tmp", "DISPLAY=:7777"},
  };
  for (const auto& environment : environments) {
    const ProgramRun run = RunProgram(MAZE_PROGRAM, {}, &environment);
    EXPECT_EQ(run.exitStatus, 1) << environment.back();
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("maze: ")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A platform named by QT_QPA_PLATFORM that cannot be started is named in the line, not
// taken for a display.
TEST(Program, NamesThePlatformThatCouldNotBeStarted) {
  const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/tmp",
                                                "QT_QPA_PLATFORM=nosuch\x1B[2J"};
  const ProgramRun run = RunProgram(MAZE_PROGRAM, {}, &environment);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err,
            "maze: the window platform \"nosuch\\u001B[2J\" named by QT_QPA_PLATFORM could not be "
            "started, so the window cannot open\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace

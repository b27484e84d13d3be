#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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

// What /proc tells of a running process: a file of it, whole.
std::string ProcessFile(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The running program is the program that was started: it keeps its name, so that pgrep, ps
// and top find it, and its environment is the one it was given, which its children inherit.
TEST(Program, RunsUnderItsOwnNameInTheEnvironmentItWasGiven) {
  const std::string program = MAZE_PROGRAM;
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=/tmp",
                                          "QT_QPA_PLATFORM=offscreen"};
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  // Long enough for the window to be up, and for any second start to have happened.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::string comm = ProcessFile(pid, "comm");
  const std::string environ = ProcessFile(pid, "environ");
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(comm, "maze\n");
  std::string given;
  for (const std::string& entry : environment) given += entry + '\0';
  EXPECT_EQ(environ, given);
}

}  // namespace

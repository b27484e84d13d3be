#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/MazeSolveFixture.h"

namespace {

// Whatever the name stands for, the answer is the file error, at once, and a line that says
// why: in the same words as on Linux where the reason is the same. (A pipe is read: the tools
// take pipes.)
TEST_F(MazeSolve, AnswersNamesOfNoFileOnADiskWithTheFileErrorAndWhy) {
  const std::string at = dir.Path().string();
  const std::string busy = dir.Write("busy.txt", "0 0 0 0");
  std::ofstream writer(busy, std::ios::app);  // held open for writing while maze-solve runs

  const std::vector<std::pair<std::string, std::string>> namesAndCauses = {
      {std::string(), "no file name was given"},
      {at + "\\missing", "No such file or directory"},
      {at, "it is a directory"},
      {std::string("NUL"), ""},
      {std::string("CON"), ""},
      {at + "\\" + std::string(300, 'a'), ""},
      {busy, "another program holds it open for writing"},
  };
  for (const auto& [name, cause] : namesAndCauses) {
    const ProgramRun run = Solve({"--json", name, "3", "3"});
    EXPECT_EQ(run.exitStatus, 1) << name;
    EXPECT_NE(run.out.find("{\"class\": \"EFOpenError\""), std::string::npos) << name;
    const std::string shown = name.empty() ? "Cannot open file " : "Cannot open file " + name + ".";
    EXPECT_TRUE(run.err.starts_with("maze-solve: " + shown + "\nmaze-solve: ")) << run.err;
    if (!cause.empty()) {
      EXPECT_EQ(run.err, "maze-solve: " + shown + "\nmaze-solve: " + cause + "\n");
    }
  }
}

// The name comes from the Unicode command line and opens the file of that very name, never
// one whose name the system made up from the 8-bit arguments. Messages show it in the code
// page, with "?" for a character it lacks.
TEST_F(MazeSolve, TakesTheNameFromTheUnicodeCommandLine) {
  std::ofstream(dir.Path() / L"caf\u00E9 \u20AC.txt", std::ios::binary) << "0 0 0 0";
  std::ofstream(dir.Path() / L"a.txt", std::ios::binary) << "1 1 1 1";
  std::ofstream(dir.Path() / L"\u0101.txt", std::ios::binary) << "0 0 0 0";  // "a" with a macron
  const CurrentDirectory inScratch(dir.Path());
  EXPECT_EQ(Solve({"caf\u00E9 \u20AC.txt", "2", "2"}).exitStatus, 0);
  EXPECT_TRUE(Solve({"\u0101.txt", "2", "2"}).out.starts_with("Maze:\n00\n00\n"));

  const ProgramRun otherScript = Solve({"--json", "\u0103.txt", "2", "2"});  // "a" with a breve
  EXPECT_EQ(otherScript.exitStatus, 1);
  EXPECT_NE(otherScript.out.find("\"Cannot open file ?.txt\""), std::string::npos)
      << otherScript.out;
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/MazeSolveFixture.h"

namespace {

// Whatever the name points at, the answer is the file error, at once. (A FIFO is read: the
// tools take pipes.)
TEST_F(MazeSolve, AnswersHostileNamesWithTheFileError) {
  const std::filesystem::path& at = dir.Path();
  std::filesystem::create_symlink(at / "nowhere", at / "dangling");
  dir.Write("????", "0 0 0 0");  // what a name in another script becomes in the code page
  const std::string busy = dir.Write("busy.txt", "0 0 0 0");
  std::ofstream writer(busy, std::ios::app);  // held open for writing while maze-solve runs

  const std::vector<std::pair<std::string, std::string>> namesAndLines = {
      {"", "Cannot open file "},
      {(at / "missing").string(), ""},
      {at.string(), ""},
      {"/dev/zero", ""},
      {(at / "dangling").string(), ""},
      {"/proc/self/mem", ""},
      {(at / std::string(300, 'a')).string(), ""},
      {"/dev/null", ""},
      {busy, ""},
      {(at / "\u0444\u0430\u0439\u043B").string(),
       "Cannot open file " + (at / "????").string() + "."},
  };
  for (const auto& [name, line] : namesAndLines) {
    const std::string shown = line.empty() ? "Cannot open file " + name + "." : line;
    const ProgramRun run = Solve({name, "3", "3"});
    EXPECT_EQ(run.exitStatus, 1) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err, "maze-solve: " + shown + "\n");
    EXPECT_NE(Solve({"--json", name, "3", "3"}).out.find("{\"class\": \"EFOpenError\""),
              std::string::npos)
        << name;
  }
}

TEST_F(MazeSolve, TakesUtf8ArgumentsIntoTheCodePage) {
  dir.Write("caf\u00E9.txt", "0 0 0 0");
  const std::string utf8Name = (dir.Path() / "caf\u00E9.txt").string();
  EXPECT_EQ(Solve({utf8Name, "2", "2"}).exitStatus, 0);

  const ProgramRun missing = Solve({"--json", "\u00FC\u20AC", "2", "2"});
  EXPECT_NE(missing.out.find("\"Cannot open file \u00FC\u20AC\""), std::string::npos);
  const ProgramRun notUtf8 = Solve({"--json", "\xFF", "2", "2"});  // shown byte for byte
  EXPECT_NE(notUtf8.out.find("\"Cannot open file \u00FF\""), std::string::npos);
}

// A name is opened as the very bytes given, never as another file that the same letters
// would name in another encoding.
TEST_F(MazeSolve, OpensTheFileOfTheVeryBytesGiven) {
  const std::vector<std::pair<std::string, std::string>> namesAndMazes = {
      {"caf\xE9.txt", "00\n00\n"},
      {"caf\u00E9.txt", "11\n11\n"},
      {"\u0444\u0430\u0439\u043B", "01\n10\n"},
      {"????", "10\n01\n"},
  };
  for (const auto& [name, maze] : namesAndMazes) {
    dir.Write(name, std::string{maze[0], ' ', maze[1], ' ', maze[3], ' ', maze[4]});
  }
  for (const auto& [name, maze] : namesAndMazes) {
    const ProgramRun run = Solve({(dir.Path() / name).string(), "2", "2"});
    EXPECT_TRUE(run.out.starts_with("Maze:\n" + maze + "\n")) << testing::PrintToString(name);
  }
}

}  // namespace

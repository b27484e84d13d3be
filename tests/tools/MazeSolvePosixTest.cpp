#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LimitedChild.h"
#include "tests/tools/MazeSolveFixture.h"
#include "tests/tools/ToolShell.h"

namespace {

// Holds a file open for writing for as long as it lives, as another program would; the
// programs that the test starts do not inherit it.
class HeldForWriting {
 public:
  explicit HeldForWriting(const std::string& name)
      : fd_(::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) {}
  ~HeldForWriting() { ::close(fd_); }
  HeldForWriting(const HeldForWriting&) = delete;
  HeldForWriting& operator=(const HeldForWriting&) = delete;

 private:
  int fd_;
};

// Whatever the name points at, the answer is the file error, at once, and a line that says
// why. (A FIFO is read: the tools take pipes.)
TEST_F(MazeSolve, AnswersHostileNamesWithTheFileErrorAndWhy) {
  const std::filesystem::path& at = dir.Path();
  std::filesystem::create_symlink(at / "nowhere", at / "dangling");
  dir.Write("????", "0 0 0 0");  // what a name in another script becomes in the code page
  const std::string busy = dir.Write("busy.txt", "0 0 0 0");
  const HeldForWriting writer(busy);  // while maze-solve runs
  const std::string heldByThisTest =
      "process " + std::to_string(::getpid()) + " (tool_tests) holds it open for writing";

  struct Case {
    std::string name;
    std::string cause;
    std::string shown = {};  // when the name shows otherwise than as given
  };
  const std::vector<Case> cases = {
      {"", "no file name was given", "Cannot open file "},
      {(at / "missing").string(), "No such file or directory"},
      {at.string(), "it is a directory"},
      {"/dev/zero", "it is a device, not a file"},
      {(at / "dangling").string(), "No such file or directory"},
      {"/proc/self/mem", "Input/output error"},
      {(at / std::string(300, 'a')).string(), "File name too long"},
      {"/dev/null", "it is a device, not a file"},
      {busy, heldByThisTest},
      {(at / "\u0444\u0430\u0439\u043B").string(), "No such file or directory",
       "Cannot open file " + (at / "????").string() + "."},
  };
  for (const Case& c : cases) {
    const std::string shown = c.shown.empty() ? "Cannot open file " + c.name + "." : c.shown;
    const ProgramRun run = Solve({c.name, "3", "3"});
    EXPECT_EQ(run.exitStatus, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "maze-solve: " + shown + "\nmaze-solve: " + c.cause + "\n");
    const ProgramRun json = Solve({"--json", c.name, "3", "3"});
    EXPECT_NE(json.out.find("{\"class\": \"EFOpenError\""), std::string::npos) << c.name;
    EXPECT_NE(json.out.find("\"cause\": \"" + c.cause + "\"}"), std::string::npos) << json.out;
  }
}

// The file that maze-solve reads is its own standard output: the run would read what it is
// about to overwrite.
TEST_F(MazeSolve, RefusesToReadItsOwnOutput) {
  const ProgramRun run =
      RunShell("exec \"$1\" " + Quoted(workedExample) + " 3 4 >> " + Quoted(workedExample));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "maze-solve: Cannot open file " + workedExample +
                         ".\nmaze-solve: this program holds it open for writing, as its standard "
                         "output\n");
}

// However few descriptors the program may open, a file held open for writing is refused, and
// one that is not is read.
TEST_F(MazeSolve, SeesWritersWithFewDescriptorsToSpare) {
  if (UnderAddressSanitizer()) {
    GTEST_SKIP() << "the sanitizers' own runtime needs descriptors of its own to run at all";
  }
  const std::string busy = dir.Write("busy.txt", "0 0 0 0");
  const HeldForWriting writer(busy);
  for (const int limit : {4, 5, 6, 7}) {
    const std::string limited = "prlimit --nofile=" + std::to_string(limit) + " \"$1\" ";
    const ProgramRun held = RunShell(limited + Quoted(busy) + " 2 2");
    EXPECT_EQ(held.exitStatus, 1) << limit;
    EXPECT_TRUE(held.err.starts_with("maze-solve: Cannot open file " + busy + ".\n")) << held.err;
    EXPECT_EQ(RunShell(limited + Quoted(workedExample) + " 3 4").exitStatus, 0) << limit;
  }
}

// A grid beyond 2 GiB (24000 x 24000 cells) is held where the system gives the memory: here
// the run goes on to read the file's items, of which there are too few.
TEST_F(MazeSolve, HoldsAGridOfMoreThanTwoGibibytes) {
  const ProgramRun run = Solve({"--json", workedExample, "24000", "24000"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out,
            "{\"maze\": \"111110011100\", \"marks\": \"\", \"report\": null, \"error\": "
            "{\"class\": \"EStringListError\", \"message\": \"List index out of bounds (12)\"}}\n");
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

// Memory running out for real: each case runs in a child process whose address space is
// limited, so that the allocations fail as they would on a full machine.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "classlib/core/MemoText.h"
#include "classlib/core/TStringList.h"
#include "maze/MazeCommand.h"
#include "tests/robustness/ShownError.h"
#include "tests/support/LimitedChild.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDirectory.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

class OutOfMemory : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = WhyAddressSpaceCannotBeLimited(); !why.empty()) {
      GTEST_SKIP() << why;
    }
  }

  ScratchDirectory dir;
};

// The viewer's press: the file's lines, joined, into Memo1's own text.
void PressViewer(const std::string& fileName, MemoText& memo1) {
  TStringList lines;
  lines.LoadFromFile(fileName);
  memo1.Replace(lines.Text());
}

// Presses the viewer on `fileName` and then on a small file; says what each press showed.
std::string ViewerPresses(const std::string& fileName, const std::string& smallFile) {
  MemoText memo1("Memo1\r\n");
  std::string outcome;
  for (const std::string& name : {fileName, smallFile}) {
    try {
      PressViewer(name, memo1);
      outcome += "shown | ";
    } catch (...) {
      outcome += ShownError(std::current_exception()) + " | ";
    }
    outcome += memo1.View() + "\n";
  }
  return outcome;
}

TEST_F(OutOfMemory, TheViewerShowsItsOwnErrorAndStaysUsable) {
  const std::string small = dir.Write("small.txt", "a\nb");
  const std::string expected = "EOutOfMemory: Out of memory. | Memo1\r\n\nshown | a\r\nb\r\n\n";

  // A file larger than the memory left: its content cannot be held.
  const std::string large = dir.Write("large.txt", "");
  std::filesystem::resize_file(large, 512 * kMiB);  // sparse: takes no room on disk
  EXPECT_EQ(RunInLimitedChild(64 * kMiB, [&] { return ViewerPresses(large, small); }), expected);

  // A file whose content fits but whose eight million lines do not.
  const std::string lines = dir.Write("lines.txt", std::string(8 * kMiB, '\n'));
  EXPECT_EQ(RunInLimitedChild(48 * kMiB, [&] { return ViewerPresses(lines, small); }), expected);
}

struct Boxes {
  MemoText maze{"Memo2\r\n"};
  MemoText marks{"Memo3\r\n"};
  MemoText report{"Memo4\r\n"};
};

std::string MazePress(const std::string& fileName, const std::string& rows, const std::string& cols,
                      Boxes& boxes) {
  try {
    RunMazeCommand(fileName, rows, cols, boxes.maze, boxes.marks, boxes.report);
    return "ran through";
  } catch (...) {
    return ShownError(std::current_exception());
  }
}

// A grid of eight million rows without columns: its row references fit, and so does its echo
// of eight million empty lines, but not a second grid of the same size beside them. (With
// cells, the item list freed just before the mark grid always took more than the mark grid
// needs, so an address-space limit cannot make the mark grid alone fail.)
TEST_F(OutOfMemory, TheMarkGridFailsAfterTheMazeEchoIsComplete) {
  const std::string empty = dir.Write("empty.txt", "");
  const std::string workedExample = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
  constexpr std::size_t kRows = 8 * kMiB;
  const std::string outcome = RunInLimitedChild(136 * kMiB, [&] {
    Boxes boxes;
    std::string seen = MazePress(empty, std::to_string(kRows), "0", boxes) + " | ";
    const bool echoComplete = boxes.maze.View().size() == 2 * kRows &&
                              boxes.maze.View().find_first_not_of("\r\n") == std::string::npos;
    seen += echoComplete ? "maze echo complete" : "maze echo cut short";
    seen += " | " + boxes.marks.View() + " | " + boxes.report.View() + "\n";
    seen += MazePress(workedExample, "3", "4", boxes) + " | " + boxes.report.View();
    return seen;
  });
  EXPECT_EQ(outcome,
            "EExternalException: External exception EEFFACE. | maze echo complete |  | Memo4\r\n\n"
            "ran through | top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n");
}

// maze-solve under a limit that leaves no room for a grid of 8192 x 8192 cells (256 MiB),
// though such a grid is well within what one grid may take.
TEST_F(OutOfMemory, MazeSolveShowsAGridThatDoesNotFitAsAnExternalException) {
  const std::string file = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
  const auto solveLimited = [&](const std::string& rows, const std::string& cols) {
    return RunProgram("/usr/bin/prlimit", {"--as=" + std::to_string(256 * kMiB), MAZE_SOLVE_PROGRAM,
                                           "--json", file, rows, cols});
  };
  const ProgramRun failed = solveLimited("8192", "8192");
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_EQ(failed.out,
            "{\"maze\": \"\", \"marks\": \"\", \"report\": null, \"error\": {\"class\": "
            "\"EExternalException\", \"message\": \"External exception EEFFACE\"}}\n");
  EXPECT_EQ(failed.err, "maze-solve: External exception EEFFACE.\n");
  EXPECT_EQ(solveLimited("3", "4").exitStatus, 0);
  // A grid beyond 2 GiB, which the system would give without the limit.
  EXPECT_EQ(solveLimited("24000", "24000").out, failed.out);
}

}  // namespace

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/LimitedChild.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// What the window printed, run by the probe in a child with little memory to spare.
std::string ProbeOutput(const std::vector<std::string>& args) {
  const ProgramRun run = RunProgram(OUT_OF_MEMORY_PROBE, args);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return run.out;
}

// The window run in a child whose address space leaves 48 MB to spare: the viewer meets a file
// it cannot hold and the maze command a grid it cannot allocate. Each shows its error, leaves
// the boxes as a failed press leaves them, and the next press works.
TEST(OutOfMemory, IsShownInTheErrorBoxAndTheWindowGoesOn) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the address checker reserves more address space";
  const ScratchDirectory dir;
  const std::string largeFile = (dir.Path() / "large.txt").string();
  const int fd = ::open(largeFile.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{256} << 20), 0);  // 256 MB of nothing, taking no disk
  ::close(fd);
  const std::string maze = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");

  EXPECT_EQ(ProbeOutput({"press", largeFile, maze}),
            "box: Out of memory.\n"
            "memo1: Memo1\\r\\n\n"
            "box: External exception EEFFACE.\n"
            "memo2: \n"
            "memo3: \n"
            "memo4: Memo4\\r\\n\n"
            "memo4: top=1\\r\\n0:1,1,3\\r\\n\\r\\n1:1,2,4\\r\\n\\r\\n\\r\\n\n");
}

// Copying a large memo's whole text, and pasting or dropping a larger one, find no memory: each
// shows the
// error box, and the memo holds and shows what it did, the clipboard keeps its text, and the
// memo goes on taking typing, a deletion of everything and its undoing.
TEST(OutOfMemory, WhileEditingLeavesTheMemoAndTheClipboardAsTheyWere) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the address checker reserves more address space";
  const ScratchDirectory dir;
  const std::string line = std::string(99, 'a') + "\r\n";
  std::string lines;
  while (lines.size() < (std::size_t{12} << 20)) lines += line;
  const std::string file = dir.Write("big.txt", lines);
  const std::string size = std::to_string(lines.size());
  const std::string typed = std::to_string(lines.size() + 5);

  EXPECT_EQ(ProbeOutput({"edit", file}),
            "box: Out of memory.\n"
            "memo1: " + size + " bytes, aaaaaaaa ... aaaaaa\\r\\n, clipboard 60000000\n"
            "box: Out of memory.\n"
            "memo1: " + size + " bytes, aaaaaaaa ... aaaaaa\\r\\n, clipboard 60000000\n"
            "box: Out of memory.\n"
            "memo1: " + size + " bytes, aaaaaaaa ... aaaaaa\\r\\n, clipboard 60000000\n"
            "memo1: " + typed + " bytes, aaaaaaaa ... a\\r\\ntyped, clipboard 60000000\n"
            "memo1: 0 bytes\n"
            "memo1: " + typed + " bytes, aaaaaaaa ... a\\r\\ntyped, clipboard 60000000\n");
}

}  // namespace

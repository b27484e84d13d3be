// maze-solve run as another user than the file's owner, where the system grants no lease and
// the processes are looked through instead; and with a /proc that is not the system's own.
// Staging these takes root: the test runs maze-solve as the user nobody, in a mount namespace
// of its own where /proc is replaced.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/LimitedChild.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/ToolShell.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
// A /proc of nothing: a fresh file system mounted over it, in a mount namespace of its own.
constexpr const char* kWithoutProc =
    "unshare --mount sh -c 'mount -t tmpfs none /proc && exec \"$@\"' - ";

class WriterCheck : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "staging another user and another /proc takes root";
  }

  // A file of root's that everyone may read, and write when `writable`.
  std::string RootsFile(const std::string& name, bool writable) const {
    const std::string file = dir.Write(name, "0 0 0 0");
    fs::permissions(file, writable ? fs::perms::all & ~fs::perms::owner_exec &
                                         ~fs::perms::group_exec & ~fs::perms::others_exec
                                   : fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read | fs::perms::others_read);
    return file;
  }

  static std::string CannotOpen(const std::string& file, const std::string& cause) {
    return "maze-solve: Cannot open file " + file + ".\nmaze-solve: " + cause + "\n";
  }

  ScratchDirectory dir;
};

// Such as the sample mazes that the package installs: no one writes them, so they are read.
TEST_F(WriterCheck, ReadsAFileOfAnotherUserThatNoOneWrites) {
  const std::string file = RootsFile("maze.txt", false);
  const ProgramRun run = RunShell(std::string(kAsNobody) + "\"$1\" " + Quoted(file) + " 2 2");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Maze:\n00\n00\n")) << run.out;
}

TEST_F(WriterCheck, NamesAWriterAmongTheUsersOwnProcesses) {
  const std::string file = RootsFile("shared.txt", true);
  // The shell holds the file open for writing; maze-solve does not inherit it.
  const ProgramRun run = RunShell(std::string(kAsNobody) +
                                  "sh -c 'exec 3>>\"$2\"; \"$1\" \"$2\" 2 2 3>&-; echo $$ >&2' - " +
                                  "\"$1\" " + Quoted(file));
  // Last on standard error, the shell's own id.
  const std::size_t lastLine = run.err.rfind('\n', run.err.size() - 2) + 1;
  const std::string shell = run.err.substr(lastLine, run.err.size() - lastLine - 1);
  EXPECT_EQ(run.err, CannotOpen(file, "process " + shell + " (sh) holds it open for writing") +
                         shell + "\n");
}

// Why maze-solve cannot be run with no /proc or with few descriptors in this build, or nothing
// when it can.
std::string WhyNotInThisBuild() {
  if (!UnderAddressSanitizer()) return "";
  return "the sanitizers' own runtime needs /proc and descriptors of its own to run at all";
}

// Where the processes cannot be looked through, the file is refused rather than read blind.
TEST_F(WriterCheck, RefusesWhereItCannotTell) {
  if (const std::string why = WhyNotInThisBuild(); !why.empty()) GTEST_SKIP() << why;
  const std::string file = RootsFile("maze.txt", false);
  const ProgramRun noProc =
      RunShell(std::string(kWithoutProc) + kAsNobody + "\"$1\" " + Quoted(file) + " 2 2");
  EXPECT_EQ(noProc.exitStatus, 1);
  EXPECT_EQ(noProc.err, CannotOpen(file,
                                   "whether another program holds it open for writing "
                                   "cannot be told: /proc is not the system's list of "
                                   "processes"));
  for (const std::string limit : {"4", "5"}) {
    const ProgramRun fewDescriptors = RunShell(
        std::string(kAsNobody) + "prlimit --nofile=" + limit + " \"$1\" " + Quoted(file) + " 2 2");
    EXPECT_EQ(fewDescriptors.exitStatus, 1) << limit;
    EXPECT_TRUE(fewDescriptors.err.starts_with(
        "maze-solve: Cannot open file " + file +
        ".\nmaze-solve: whether another program holds it open for writing cannot be told: "))
        << fewDescriptors.err;
    EXPECT_TRUE(fewDescriptors.err.ends_with(": Too many open files\n")) << fewDescriptors.err;
  }
}

// The system itself tells of a writer, whatever /proc holds; who it is cannot be seen there.
TEST_F(WriterCheck, SeesAWriterWithoutProc) {
  if (const std::string why = WhyNotInThisBuild(); !why.empty()) GTEST_SKIP() << why;
  const std::string file = RootsFile("busy.txt", true);
  const ProgramRun run =
      RunShell(std::string(kWithoutProc) +
               "sh -c 'exec 3>>\"$2\"; \"$1\" \"$2\" 2 2 3>&-' - \"$1\" " + Quoted(file));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, CannotOpen(file, "another program holds it open for writing"));
}

}  // namespace

// Where maze-solve's picture goes, and what stays when it cannot be written: the old picture,
// a link to it, the maze file, and whatever a device or a FIFO stands for.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/tools/ToolShell.h"

namespace fs = std::filesystem;

namespace {

class PictureTarget : public testing::Test {
 protected:
  // maze-solve drawing `maze` (rows x cols) into `target`, with what the shell `limits` set
  // before it; its text goes nowhere, so that only the picture meets the limits.
  ProgramRun Draw(const std::string& target, const std::string& maze, const std::string& size,
                  const std::string& limits = "") {
    return RunShell(limits + " \"$1\" --svg " + Quoted(target) + " " + Quoted(maze) + " " + size +
                    " " + size + " > /dev/null");
  }

  // The names in the scratch directory, so that a test sees that nothing was left behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  ScratchDirectory dir;
  const std::string small = dir.Write("small.txt", "0 0 0 0");
  const std::string large = (dir.Path() / "large.txt").string();
  // A disk that takes no more than 2 KB of any file, far less than the large maze's picture.
  const std::string fullDisk = "trap '' XFSZ; prlimit --fsize=2048";

  void SetUp() override { ASSERT_EQ(RunShell("\"$2\" 40 40 > " + Quoted(large)).exitStatus, 0); }
};

TEST_F(PictureTarget, KeepsTheOldPictureWhenTheNewOneCannotBeWritten) {
  const fs::path picture = dir.Path() / "way.svg";
  ASSERT_EQ(Draw(picture, small, "2").exitStatus, 0);
  const std::string old = Slurp(picture);
  fs::permissions(picture, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::set<std::string> before = Names();

  const ProgramRun failed = Draw(picture, large, "40", fullDisk);
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_EQ(failed.err,
            "maze-solve: cannot write the picture to " + picture.string() + ": File too large\n");
  EXPECT_EQ(Slurp(picture), old);
  EXPECT_EQ(Names(), before) << "a half-written file was left behind";

  ASSERT_EQ(Draw(picture, large, "40").exitStatus, 0);
  EXPECT_NE(Slurp(picture), old);
  EXPECT_EQ(fs::status(picture).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "the new picture takes the old one's permissions";
  EXPECT_EQ(Names(), before);
}

// The new file beside the picture has a name of its own, which must fit as well.
TEST_F(PictureTarget, ReplacesAPictureWhoseNameIsAsLongAsNamesMayBe) {
  const fs::path picture = dir.Path() / (std::string(251, 'p') + ".svg");
  ASSERT_EQ(Draw(picture, small, "2").exitStatus, 0);
  const ProgramRun again = Draw(picture, large, "40");
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_NE(Slurp(picture).find("<title>"), std::string::npos);
}

// A link stays a link, and its target is replaced only by a whole picture.
TEST_F(PictureTarget, FollowsLinksAndKeepsThem) {
  const fs::path real = dir.Path() / "pictures" / "real.svg";
  fs::create_directory(real.parent_path());
  ASSERT_EQ(Draw(real, small, "2").exitStatus, 0);
  const std::string old = Slurp(real);
  const fs::path link = dir.Path() / "link.svg";
  fs::create_symlink("pictures/real.svg", link);

  EXPECT_EQ(Draw(link, large, "40", fullDisk).exitStatus, 1);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(real), old);
  EXPECT_EQ(Draw(link, large, "40").exitStatus, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(Slurp(real), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1)
      << "only the picture is beside the picture";
}

// The picture or the page put in place of the file that standard output or standard error is
// written to would take the text or the errors away with the old file: refused before anything
// is read or written, under whatever name.
TEST_F(PictureTarget, RefusesToReplaceTheProgramsOwnOutput) {
  const fs::path toOutput = dir.Path() / "stdout.svg";
  fs::create_symlink("/dev/stdout", toOutput);
  const std::string out = Quoted((dir.Path() / "out.txt").string());
  const std::string err = Quoted((dir.Path() / "err.txt").string());
  struct Case {
    std::string line;
    std::string refusal;
  };
  const std::string output = "the file that standard output is written to";
  const std::vector<Case> cases = {
      {"\"$1\" --svg /dev/stdout " + Quoted(small) + " 2 2 > " + out,
       "picture would replace " + output},
      {"\"$1\" --replay /dev/stdout " + Quoted(small) + " 2 2 >> " + out,
       "replay page would replace " + output},
      {"\"$1\" --svg " + Quoted(toOutput) + " " + Quoted(small) + " 2 2 > " + out,
       "picture would replace " + output},
      {"\"$1\" --svg " + out + " " + Quoted(small) + " 2 2 > " + out,
       "picture would replace " + output},
      {"\"$1\" --svg /dev/stderr " + Quoted(small) + " 2 2 2> " + err + "; status=$?; cat " + err +
           " >&2; exit $status",
       "picture would replace the file that standard error is written to"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunShell(c.line);
    EXPECT_EQ(run.exitStatus, 2) << c.line;
    EXPECT_EQ(run.err, "maze-solve: the " + c.refusal + "\nTry 'maze-solve --help'.\n") << c.line;
  }
  EXPECT_EQ(Slurp(dir.Path() / "out.txt"), "") << "nothing was written, and nothing lost";
  EXPECT_TRUE(fs::is_symlink(toOutput));
}

// A device or a FIFO is written in place and never removed; a FIFO that no one reads is
// given up on.
TEST_F(PictureTarget, WritesDevicesAndFifosInPlace) {
  const ProgramRun full = Draw("/dev/full", small, "2");
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_EQ(full.err,
            "maze-solve: cannot write the picture to /dev/full: No space left on device\n");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  const fs::path fifo = dir.Path() / "fifo";
  const fs::path got = dir.Path() / "got.svg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const ProgramRun read =
      RunShell("cat " + Quoted(fifo) + " > " + Quoted(got) + " & \"$1\" --svg " + Quoted(fifo) +
               " " + Quoted(small) + " 2 2 > /dev/null; wait");
  EXPECT_EQ(read.exitStatus, 0) << read.err;
  EXPECT_EQ(Slurp(got), RunShell("\"$1\" --svg - " + Quoted(small) + " 2 2").out);
  EXPECT_TRUE(fs::is_fifo(fifo));

  // Given up on after a moment; the time limit only keeps a wait for ever from stalling the
  // tests.
  const ProgramRun unread = RunShell("timeout 60 \"$1\" --svg " + Quoted(fifo) + " " +
                                     Quoted(small) + " 2 2 > /dev/null");
  EXPECT_EQ(unread.exitStatus, 1);
  EXPECT_EQ(unread.err, "maze-solve: cannot write the picture to " + fifo.string() +
                            ": no program opened the FIFO for reading\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// The picture may not replace the maze it is drawn from, under whatever name, nor may the
// replay page: refused before anything is written.
TEST_F(PictureTarget, RefusesToReplaceTheMazeFile) {
  const fs::path maze = dir.Write("maze.txt", "0 0 0 0");
  fs::create_symlink("maze.txt", dir.Path() / "link.txt");
  fs::create_hard_link(maze, dir.Path() / "hard.txt");
  const std::string shownMaze = "maze-solve: the picture would replace the maze file ";
  struct Case {
    std::string line;
    std::string mazeName;
  };
  const std::string at = dir.Path().string() + "/";
  const std::vector<Case> cases = {
      {"\"$1\" --svg " + Quoted(maze) + " " + Quoted(maze) + " 2 2", maze.string()},
      {"cd " + Quoted(at) + " && \"$1\" --svg ./maze.txt maze.txt 2 2", "maze.txt"},
      {"\"$1\" --svg " + Quoted(at + "link.txt") + " " + Quoted(maze) + " 2 2", maze.string()},
      {"\"$1\" --svg " + Quoted(at + "hard.txt") + " " + Quoted(maze) + " 2 2", maze.string()},
      {"\"$1\" --svg=" + Quoted(maze) + " - 2 2 < " + Quoted(maze), "-"},
  };
  const ProgramRun page = RunShell("\"$1\" --replay " + Quoted(maze) + " " + Quoted(maze) + " 2 2");
  EXPECT_EQ(page.exitStatus, 2);
  EXPECT_EQ(page.err, "maze-solve: the replay page would replace the maze file " + maze.string() +
                          "\nTry 'maze-solve --help'.\n");
  for (const Case& c : cases) {
    const ProgramRun run = RunShell(c.line);
    EXPECT_EQ(run.exitStatus, 2) << c.line;
    EXPECT_EQ(run.out, "") << c.line;
    EXPECT_EQ(run.err, shownMaze + c.mazeName + "\nTry 'maze-solve --help'.\n") << c.line;
    EXPECT_EQ(Slurp(maze), "0 0 0 0") << c.line;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.txt"));
  }
}

}  // namespace

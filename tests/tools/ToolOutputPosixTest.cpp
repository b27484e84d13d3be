// How the tools meet the world around them: outputs that cannot be written, pipes and FIFOs
// to read, and text from outside on the way to a terminal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/tools/ToolShell.h"

namespace {

class ToolOutput : public testing::Test {
 protected:
  ScratchDirectory dir;
  const std::string maze = Quoted(dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n"));
  const std::string status = Quoted((dir.Path() / "status").string());

  // A maze whose plain output is larger than a pipe holds.
  std::string BigMaze() {
    const std::string big = Quoted((dir.Path() / "big.txt").string());
    EXPECT_EQ(RunShell("\"$2\" 200 200 > " + big).exitStatus, 0);
    return big;
  }
};

// Every way standard output can fail ends in one line and status 1, in every mode.
TEST_F(ToolOutput, ReportsEveryFailedWriteOfStandardOutput) {
  const std::string big = BigMaze();
  struct Case {
    std::string line;
    std::string reason;
  };
  const std::string cutAt8K = "trap '' XFSZ; prlimit --fsize=8192 \"$1\" " + big + " 200 200 > " +
                              Quoted((dir.Path() / "cut").string());
  // With SIGPIPE ignored the writes after the reader has gone fail; the status is kept aside,
  // as the pipeline's own is the reader's.
  const std::string readerGoes = "trap '' PIPE; { \"$1\" " + big + " 200 200; echo $? > " + status +
                                 "; } | head -c 10 > /dev/null; exit $(cat " + status + ")";
  const std::vector<Case> cases = {
      {"\"$1\" " + maze + " 3 4 > /dev/full", "No space left on device"},
      {"\"$1\" --json " + maze + " 3 4 > /dev/full", "No space left on device"},
      {"\"$1\" --svg - " + maze + " 3 4 > /dev/full", "No space left on device"},
      {"\"$1\" --help > /dev/full", "No space left on device"},
      {"\"$1\" --version > /dev/full", "No space left on device"},
      {"\"$1\" " + maze + " 3 4 >&-", "Bad file descriptor"},
      {cutAt8K, "File too large"},
      {readerGoes, "Broken pipe"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunShell(c.line);
    EXPECT_EQ(run.exitStatus, 1) << c.line;
    EXPECT_EQ(run.err, "maze-solve: cannot write to standard output: " + c.reason + "\n") << c.line;
  }
}

TEST_F(ToolOutput, ReportsARunErrorAndAFailedWriteEach) {
  const ProgramRun run = RunShell("\"$1\" " + maze + " 4 4 > /dev/full");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err,
            "maze-solve: List index out of bounds (12)\n"
            "maze-solve: cannot write to standard output: No space left on device\n");
}

// 2.5 billion cells would take minutes to make; the generator must stop at its first failed
// write instead, well within the processor time it is given here.
TEST_F(ToolOutput, StopsGeneratingAtTheFirstFailedWrite) {
  for (const std::string& line : {std::string("\"$2\" 3 4 > /dev/full"),
                                  std::string("prlimit --cpu=20 \"$2\" 50000 50000 > /dev/full"),
                                  std::string("\"$2\" --help > /dev/full")}) {
    const ProgramRun run = RunShell(line);
    EXPECT_EQ(run.exitStatus, 1) << line;
    EXPECT_EQ(run.err, "maze-gen: cannot write to standard output: No space left on device\n")
        << line;
  }
}

// Standard input, a pipe and a FIFO give the same run as the file they carry.
TEST_F(ToolOutput, ReadsStandardInputPipesAndFifos) {
  const std::string fifo = Quoted((dir.Path() / "fifo").string());
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  const std::string file = Quoted((dir.Path() / "file.txt").string());
  ASSERT_EQ(RunShell("\"$2\" 30 30 > " + file).exitStatus, 0);
  const std::string fromFile = RunShell("\"$1\" " + file + " 30 30").out;
  ASSERT_TRUE(fromFile.starts_with("Maze:\n")) << fromFile;
  for (const std::string& line : std::vector<std::string>{
           "\"$2\" 30 30 | \"$1\" - 30 30",
           "\"$1\" - 30 30 < " + file,
           "\"$2\" 30 30 | \"$1\" /dev/stdin 30 30",
           "\"$2\" 30 30 > " + fifo + " & \"$1\" " + fifo + " 30 30",
       }) {
    const ProgramRun run = RunShell(line);
    EXPECT_EQ(run.exitStatus, 0) << line << "\n" << run.err;
    EXPECT_EQ(run.out, fromFile) << line;
  }
  const ProgramRun json = RunShell("\"$2\" 30 30 | \"$1\" --json - 30 30");
  EXPECT_EQ(json.out, RunShell("\"$1\" --json " + file + " 30 30").out);

  const ProgramRun closed = RunShell("\"$1\" - 3 4 <&-");
  EXPECT_EQ(closed.exitStatus, 1);
  EXPECT_EQ(closed.err, "maze-solve: Cannot open file -\nmaze-solve: Bad file descriptor\n");
}

// What a file or a name holds reaches standard error with its control characters escaped;
// JSON keeps the texts exact, in its own escapes.
TEST_F(ToolOutput, EscapesControlCharactersFromOutsideOnTheTerminal) {
  const std::string escapes = Quoted(dir.Write("e.txt", "\"\x1B]0;TITLE\x07\x1B[31mRED\""));
  const ProgramRun plain = RunShell("\"$1\" " + escapes + " 1 1");
  EXPECT_EQ(plain.exitStatus, 1);
  EXPECT_EQ(plain.err,
            "maze-solve: '\\u001B]0;TITLE\\u0007\\u001B[31mRED' is not a valid integer value.\n");
  const ProgramRun json = RunShell("\"$1\" --json " + escapes + " 1 1");
  EXPECT_NE(json.out.find("\"message\": \"'\\u001B]0;TITLE\\u0007\\u001B[31mRED' is not a valid "
                          "integer value\""),
            std::string::npos)
      << json.out;
  EXPECT_EQ(json.err, plain.err);

  const ProgramRun name = RunShell("\"$1\" \"$(printf 'a\\033[2Jb\\nc')\" 1 1");
  EXPECT_EQ(
      name.err,
      "maze-solve: Cannot open file a\\u001B[2Jb\\nc.\nmaze-solve: No such file or directory\n");
  const ProgramRun option = RunShell("\"$1\" \"$(printf -- '--\\033]0;x\\007')\" 1 1");
  EXPECT_EQ(option.err,
            "maze-solve: unknown option --\\u001B]0;x\\u0007\nTry 'maze-solve --help'.\n");
}

}  // namespace

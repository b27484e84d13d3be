#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/MazeSolveFixture.h"

namespace {

// Whatever the name stands for, the answer is the file error, at once.
TEST_F(MazeSolve, AnswersNamesOfNoFileOnADiskWithTheFileError) {
  const std::string at = dir.Path().string();
  const std::string pipe =
      "\\\\.\\pipe\\maze-solve-test-" + std::to_string(::GetCurrentProcessId());
  const HANDLE server = ::CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const std::string busy = dir.Write("busy.txt", "0 0 0 0");
  std::ofstream writer(busy, std::ios::app);  // held open for writing while maze-solve runs

  for (const std::string& name :
       {std::string(), at + "\\missing", at, std::string("NUL"), std::string("CON"), pipe,
        at + "\\" + std::string(300, 'a'), busy}) {
    const ProgramRun run = Solve({"--json", name, "3", "3"});
    EXPECT_EQ(run.exitStatus, 1) << name;
    EXPECT_NE(run.out.find("{\"class\": \"EFOpenError\""), std::string::npos) << name;
    const std::string shown = name.empty() ? "Cannot open file " : "Cannot open file " + name + ".";
    EXPECT_EQ(run.err, "maze-solve: " + shown + "\n");
  }
  ::CloseHandle(server);
}

// The name comes from the Unicode command line: a character of the code page opens the file
// named with it, and one the code page lacks gives the file error with "?" in its place, never
// a file whose name the system made up from the 8-bit arguments.
TEST_F(MazeSolve, TakesTheNameFromTheUnicodeCommandLine) {
  std::ofstream(dir.Path() / L"caf\u00E9 \u20AC.txt", std::ios::binary) << "0 0 0 0";
  std::ofstream(dir.Path() / L"a.txt", std::ios::binary) << "0 0 0 0";
  const CurrentDirectory inScratch(dir.Path());
  EXPECT_EQ(Solve({"caf\u00E9 \u20AC.txt", "2", "2"}).exitStatus, 0);

  const ProgramRun otherScript = Solve({"--json", "\u0101.txt", "2", "2"});  // "a" with a macron
  EXPECT_EQ(otherScript.exitStatus, 1);
  EXPECT_NE(otherScript.out.find("\"Cannot open file ?.txt\""), std::string::npos)
      << otherScript.out;
}

}  // namespace

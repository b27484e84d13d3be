/*
 * Tests the maze-gen program by running it as a separate process with RunProgram and checking its
 * output, exit status and error text. Generated mazes are rows of blank-separated 0s and 1s. The
 * tests cover seeding, the layout, the start and last cell kept open, solvability by maze-solve,
 * refused command lines and the accepted spellings of options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Arguments = std::vector<std::string>;

ProgramRun Generate(const Arguments& args) { return RunProgram(MAZE_GEN_PROGRAM, args); }

// The rows of a maze file, each split at single blanks; fails the test on any other layout.
std::vector<std::vector<std::string>> RowsOf(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    // A line that is empty or has a blank at either end fails here; a doubled blank inside a line
    // yields an empty value, which the caller's 0-or-1 check rejects.
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << '"' << line << '"';
    std::vector<std::string>& values = rows.emplace_back();
    std::istringstream blanks(line);
    // The line is split at each single blank, so "1 0 1" gives three values.
    for (std::string value; std::getline(blanks, value, ' ');) values.push_back(value);
  }
  // The last row must end in a newline too, which getline alone would not require.
  EXPECT_TRUE(file.empty() || file.back() == '\n');
  return rows;
}

TEST(MazeGen, GivesTheSameMazeForTheSameSeed) {
  for (const Arguments& kind : {Arguments{}, Arguments{"--perfect"}, Arguments{"--walls", "0.5"}}) {
    Arguments args{"21", "34"};
    args.insert(args.end(), kind.begin(), kind.end());
    const auto withSeed = [&](const std::string& seed) {
      Arguments seeded = args;
      seeded.insert(seeded.end(), {"--seed", seed});
      return Generate(seeded).out;
    };
    EXPECT_EQ(withSeed("7"), withSeed("7"));
    // Each of the three kinds must also change with the seed, not only repeat for the same one.
    EXPECT_NE(withSeed("7"), withSeed("8"));
    EXPECT_EQ(Generate(args).out, withSeed("1"));  // the default seed
  }
}

TEST(MazeGen, WritesRowsOfBlankSeparatedValues) {
  struct Size {
    int rows;
    int cols;
    const char* kind;
  };
  for (const Size size : {Size{1, 1, "--walls"}, Size{1, 6, "--walls"}, Size{6, 1, "--walls"},
                          Size{3, 3, "--perfect"}, Size{4, 7, "--perfect"}, Size{10, 6, "--walls"},
                          Size{10, 6, "--perfect"}}) {
    Arguments args{std::to_string(size.rows), std::to_string(size.cols), size.kind};
    // --walls takes a value, here 0.4; --perfect takes none.
    if (std::string(size.kind) == "--walls") args.push_back("0.4");
    const ProgramRun run = Generate(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto rows = RowsOf(run.out);
    // The row and column counts must match the requested size, including the one-cell and one-line
    // edge cases.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(size.rows)) << run.out;
    for (const auto& values : rows) {
      ASSERT_EQ(values.size(), static_cast<std::size_t>(size.cols)) << run.out;
      for (const std::string& value : values) EXPECT_TRUE(value == "0" || value == "1") << value;
    }
  }
}

TEST(MazeGen, KeepsTheStartAndTheLastCellOpenWhateverTheWalls) {
  // With every cell a wall, only the start at row 1, column 1 and the bottom-right cell stay open;
  // with no walls, every cell is open.
  EXPECT_EQ(Generate({"3", "4", "--walls", "1"}).out, "1 1 1 1\n1 0 1 1\n1 1 1 0\n");
  EXPECT_EQ(Generate({"2", "3", "--walls", "0"}).out, "0 0 0\n0 0 0\n");
}

TEST(MazeGen, MakesPerfectMazesTheSolverFindsItsWayThrough) {
  const ScratchDirectory dir;
  for (const auto& [rows, cols] : std::vector<std::pair<std::string, std::string>>{
           {"3", "3"}, {"8", "8"}, {"9", "12"}, {"40", "31"}}) {
    // The same file name is rewritten for each size, and maze-solve is given the same rows and
    // columns.
    const std::string file = dir.Write("maze.txt", Generate({rows, cols, "--perfect"}).out);
    const ProgramRun solved = RunProgram(MAZE_SOLVE_PROGRAM, {file, rows, cols});
    EXPECT_EQ(solved.exitStatus, 0) << solved.err;
    // A found way shows as the Path section beginning with its top line.
    EXPECT_NE(solved.out.find("Path:\ntop="), std::string::npos) << solved.out;
  }
}

TEST(MazeGen, RefusesAWrongCommandLine) {
  for (const Arguments& args : {Arguments{},
                                {"3"},
                                {"3", "4", "5"},
                                {"0", "4"},
                                {"3", "-4"},
                                {"x", "4"},
                                {"3", "4", "--fast"},
                                {"3", "4", "-s", "5"},
                                {"3", "4", "--seed"},
                                {"3", "4", "--seed", "-1"},
                                {"3", "4", "--seed=-1"},
                                {"3", "4", "--perfect=yes"},
                                {"3", "4", "--walls", "1.5"},
                                {"3", "4", "--walls", "0.5x"},
                                {"3", "4", "--walls", "0.5", "--perfect"},
                                {"--", "3", "4", "--perfect"},
                                {"2", "5", "--perfect"},
                                {"50000", "50000", "--perfect"}}) {
    const ProgramRun run = Generate(args);
    // Every refused command line ends with status 2 and prints nothing on standard output.
    EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("maze-gen: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'maze-gen --help'.\n")) << run.err;
    // Exactly two lines: the problem, then the pointer to --help.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
}

TEST(MazeGen, TakesTheCommandLineAsPeopleWriteIt) {
  const std::string seven = Generate({"9", "8", "--seed", "7", "--walls", "0.5"}).out;
  for (const Arguments& args : {Arguments{"--seed=7", "9", "8", "--walls=0.5"},
                                Arguments{"--walls", "0.5", "--seed", "7", "--", "9", "8"}}) {
    const ProgramRun run = Generate(args);
    EXPECT_EQ(run.exitStatus, 0) << testing::PrintToString(args);
    // Values after an equals sign, options before the sizes and a -- before the sizes must all
    // give the same maze as the plain form.
    EXPECT_EQ(run.out, seven) << testing::PrintToString(args);
  }
  const ProgramRun help = Generate({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.out.starts_with("usage: maze-gen")) << help.out;
  const ProgramRun version = Generate({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  // MAZE_VERSION is a string literal joined to the text at compile time.
  EXPECT_EQ(version.out, "maze-gen " MAZE_VERSION "\n");
}

}  // namespace

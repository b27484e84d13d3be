/*
 * Tests maze-solve as a separate process through the MazeSolve fixture, whose scratch directory
 * holds a 3 by 4 worked example. The cases cover the JSON output with its maze, marks, report and
 * error fields, and the headed plain-text output. They also cover error reporting with exit status
 * 1, refused command lines with status 2, option parsing, and the SVG picture and HTML replay page
 * that --svg and --replay write to a file or alone to standard output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/MazeSolveFixture.h"
#include "tests/tools/SvgReading.h"

namespace {

TEST_F(MazeSolve, PrintsTheBoxesAsJson) {
  const ProgramRun run = Solve({"--json", workedExample, "3", "4"});
  EXPECT_EQ(run.exitStatus, 0);
  // The JSON strings carry CRLF line ends while the plain output uses LF; the report is a top line
  // and numbered entries of row, column and a third number, each followed by a blank line.
  EXPECT_EQ(run.out,
            "{\"maze\": \"1111\\r\\n1001\\r\\n1100\\r\\n\", "
            "\"marks\": \"0000\\r\\n0000\\r\\n0000\\r\\n\", "
            "\"report\": \"top=1\\r\\n0:1,1,3\\r\\n\\r\\n1:1,2,4\\r\\n\\r\\n\\r\\n\", "
            "\"error\": null}\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(MazeSolve, GivesANullReportWhenThereIsNoWayOut) {
  // Items are read in order whatever the line breaks, so nine on one line fill a 3 by 3 grid; only
  // the centre is open.
  const ProgramRun run = Solve({"--json", dir.Write("walled.txt", "1 1 1 1 0 1 1 1 1"), "3", "3"});
  EXPECT_EQ(run.exitStatus, 0);
  // A run with no way out still succeeds, with report and error both null.
  EXPECT_NE(run.out.find("\"report\": null, \"error\": null}"), std::string::npos) << run.out;
}

TEST_F(MazeSolve, ReportsAnErrorWithItsClassAndHowFarTheRunGot) {
  const ProgramRun run = Solve({"--json", dir.Write("short.txt", "1 1 1 1 0"), "2", "3"});
  EXPECT_EQ(run.exitStatus, 1);
  // A 2 by 3 grid needs 6 items and the file has 5, so reading index 5 fails; the maze field shows
  // the cells read so far, and marks stays empty.
  EXPECT_EQ(run.out,
            "{\"maze\": \"111\\r\\n10\", \"marks\": \"\", \"report\": null, \"error\": "
            "{\"class\": \"EStringListError\", \"message\": \"List index out of bounds (5)\"}}\n");
  EXPECT_EQ(run.err, "maze-solve: List index out of bounds (5)\n");
}

// The error box's line, and then the line that says why, which the box does not show.
TEST_F(MazeSolve, ShowsTheErrorAsTheErrorBoxWouldAndWhy) {
  const ProgramRun run = Solve({"Edit1", "3", "3"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "maze-solve: Cannot open file Edit1.\nmaze-solve: No such file or directory\n");

  const ProgramRun json = Solve({"--json", "Edit1", "3", "3"});
  EXPECT_EQ(
      json.out,
      "{\"maze\": \"\", \"marks\": \"\", \"report\": null, \"error\": {\"class\": "
      "\"EFOpenError\", \"message\": \"Cannot open file Edit1\", \"cause\": \"No such file or "
      "directory\"}}\n");
  // With --json the error also goes to standard error, in the same words.
  EXPECT_EQ(json.err, run.err);
}

TEST_F(MazeSolve, ReportsAGridThatCannotBeHeldAsTheWindowWould) {
  for (const auto& [rows, cols] : std::vector<std::pair<std::string, std::string>>{
           {"2147483647", "2147483647"}, {"65536", "65536"}}) {
    const ProgramRun run = Solve({"--json", workedExample, rows, cols});
    EXPECT_EQ(run.exitStatus, 1);
    // Both sizes fail with the same exception class and message.
    EXPECT_NE(run.out.find("{\"class\": \"EExternalException\", \"message\": "
                           "\"External exception EEFFACE\"}"),
              std::string::npos)
        << run.out;
  }
}

// Sizes of nothing, of one, beyond any grid, or with a tiny file: each a clear outcome.
TEST_F(MazeSolve, AnswersOddSizesClearly) {
  const std::string external =
      "{\"class\": \"EExternalException\", \"message\": \"External exception EEFFACE\"}";
  const std::string negative =
      "{\"class\": \"ERangeError\", \"message\": \"The number of rows and columns must not "
      "be negative\"}";
  struct SizeCase {
    std::string rows;
    std::string cols;
    int exitStatus;
    std::string json;
  };
  // Zero rows, and grids of one cell or one row, succeed with no report, their cells read from the
  // file; the worked example has 12 items, so a 100000000 by 1 grid reads all 12 and fails at
  // index 12.
  const std::vector<SizeCase> cases = {
      {"0", "0", 0, R"j("maze": "", "marks": "", "report": null, "error": null)j"},
      {"0", "2147483647", 0, R"j("maze": "", "marks": "", "report": null, "error": null)j"},
      {"1", "1", 0, R"j("maze": "1\r\n", "marks": "0\r\n", "report": null, "error": null)j"},
      {"1", "5", 0,
       R"j("maze": "11111\r\n", "marks": "00000\r\n", "report": null, "error": null)j"},
      {"2", "1073741824", 1, R"j("maze": "", "marks": "", "report": null, "error": )j" + external},
      {"100000000", "1", 1,
       R"j("maze": "1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n", )j"
       R"j("marks": "", "report": null, "error": {"class": "EStringListError", )j"
       R"j("message": "List index out of bounds (12)"})j"},
      {"-1", "3", 1, R"j("maze": "", "marks": "", "report": null, "error": )j" + negative},
      {"3", "-2147483648", 1, R"j("maze": "", "marks": "", "report": null, "error": )j" + negative},
  };
  for (const SizeCase& c : cases) {
    const ProgramRun run = Solve({"--json", workedExample, c.rows, c.cols});
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.rows << " x " << c.cols;
    // Each case gives only the fields, and the braces are added here.
    EXPECT_EQ(run.out, "{" + c.json + "}\n") << c.rows << " x " << c.cols;
  }
}

TEST_F(MazeSolve, PrintsHeadedSectionsForPeople) {
  const ProgramRun run = Solve({workedExample, "3", "4"});
  EXPECT_EQ(run.exitStatus, 0);
  // Each section is a heading, its lines and a blank line; the report keeps the blank lines
  // between its entries.
  EXPECT_EQ(run.out,
            "Maze:\n1111\n1001\n1100\n\n"
            "Marks:\n0000\n0000\n0000\n\n"
            "Path:\ntop=1\n0:1,1,3\n\n1:1,2,4\n\n\n\n");
  const ProgramRun noWay = Solve({dir.Write("walled.txt", "1 1 1 1 0 1 1 1 1"), "3", "3"});
  EXPECT_NE(noWay.out.find("No way out was found.\n"), std::string::npos);
}

TEST_F(MazeSolve, AnswersHelpAndVersionOnStandardOutput) {
  const ProgramRun help = Solve({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.out.starts_with(
      "usage: maze-solve [--json] [--svg PICTURE] [--replay PAGE] FILE ROWS COLS\n"));
  EXPECT_EQ(help.err, "");
  // -h answers with help even though only two positional arguments are given.
  EXPECT_EQ(Solve({workedExample, "-h", "3"}).out, help.out);

  const ProgramRun version = Solve({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "maze-solve " MAZE_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// A wrong command line is told in one line, with where to find help; nothing else is done.
TEST_F(MazeSolve, RefusesAWrongCommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {{}, "expected FILE ROWS COLS"},
      {{workedExample, "3"}, "expected FILE ROWS COLS"},
      {{workedExample, "3", "4", "5"}, "expected FILE ROWS COLS"},
      {{"--fast", workedExample, "3", "4"}, "unknown option --fast"},
      {{"-j", workedExample, "3", "4"}, "unknown option -j"},
      {{"--json=yes", workedExample, "3", "4"}, "--json takes no value"},
      {{workedExample, "3", "4", "--svg"}, "--svg needs a value"},
      {{"--svg=", workedExample, "3", "4"}, "--svg needs a file name, or - for standard output"},
      {{"--replay=", workedExample, "3", "4"},
       "--replay needs a file name, or - for standard output"},
      {{"--json", "--svg", "-", workedExample, "3", "4"},
       "--json and --svg - cannot both go to standard output"},
      {{"--json", "--replay", "-", workedExample, "3", "4"},
       "--json and --replay - cannot both go to standard output"},
      {{"--svg", "-", "--replay", "-", workedExample, "3", "4"},
       "--svg - and --replay - cannot both go to standard output"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Solve(c.args);
    // Usage errors give status 2, unlike the 1 of a run that fails.
    EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "maze-solve: " + c.problem + "\nTry 'maze-solve --help'.\n");
  }
}

// Whatever begins with "-" but is no option reaches the maze command as typed; so does all
// that follows "--".
TEST_F(MazeSolve, HandsNegativeNumbersAndDashesToTheMazeCommand) {
  const std::string negative = "\"error\": {\"class\": \"ERangeError\"";
  const std::vector<std::pair<std::vector<std::string>, std::string>> argsAndErrors = {
      {{"--json", workedExample, "-3", "4"}, negative},
      {{"--json", workedExample, "3", "-0x4"}, "'-0x4' is not a valid integer value"},
      {{"--json", workedExample, "-$5", "4"}, "'-$5' is not a valid integer value"},
      {{"--json", "--", workedExample, "3", "-4"}, negative},
      {{"--json", "--", "--json", "3", "4"}, "Cannot open file --json"},
  };
  for (const auto& [args, error] : argsAndErrors) {
    const ProgramRun run = Solve(args);
    // These reach the maze command, so they fail as runs with status 1, not as usage errors with
    // 2.
    EXPECT_EQ(run.exitStatus, 1) << testing::PrintToString(args);
    EXPECT_NE(run.out.find(error), std::string::npos) << run.out;
  }
  // A -- before the positional arguments changes nothing for a valid command.
  EXPECT_EQ(Solve({"--", workedExample, "3", "4"}).exitStatus, 0);
}

TEST_F(MazeSolve, TakesAnOptionsValueAfterAnEqualsSign) {
  const std::string picture = (dir.Path() / "way.svg").string();
  EXPECT_EQ(Solve({"--svg=" + picture, workedExample, "3", "4"}).exitStatus, 0);
  // The text after the equals sign is taken as the picture's file name.
  EXPECT_TRUE(std::filesystem::exists(picture));
}

// The picture: its structure on a small maze, and what becomes of it when something fails.

const std::string kSevenBySeven =
    "1 1 1 1 1 1 1\n1 0 0 1 0 0 1\n1 1 0 1 0 1 1\n1 0 0 0 1 0 1\n"
    "1 0 1 1 0 1 1\n1 1 0 0 1 0 1\n1 1 1 1 1 1 0\n";

using Points = std::vector<std::pair<std::int64_t, std::int64_t>>;  // (column, row)

// The cells of the report's entries, in the order of the report.
Points ReportedCells(const std::string& plainOutput) {
  Points cells;
  // The leading group matches only at the start of the text or at a newline, and each match
  // consumes its own closing newline, so an entry is found only when a blank line, or the top
  // line, comes before it, as in the report.
  const std::regex entry(R"((?:^|\n)\d+:(\d+),(\d+),\d+\n)");
  for (auto it = std::sregex_iterator(plainOutput.begin(), plainOutput.end(), entry);
       it != std::sregex_iterator(); ++it) {
    // Group 2 is the column and group 1 the row, giving (column, row) as the picture's x and y.
    cells.emplace_back(std::stoll((*it)[2]), std::stoll((*it)[1]));
  }
  return cells;
}

TEST_F(MazeSolve, DrawsTheTrailThroughTheReportedCellsToTheExit) {
  const std::string picture = (dir.Path() / "way.svg").string();
  const ProgramRun run = Solve({"--svg", picture, dir.Write("seven.txt", kSevenBySeven), "7", "7"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("Path:\ntop=7\n"), std::string::npos) << "the text is printed as usual";
  const std::string svg = Slurp(picture);
  // XmlProblemsIn gives an empty string for a well-formed file.
  EXPECT_EQ(XmlProblemsIn(picture), "");

  Points expected = ReportedCells(run.out);
  // The seven by seven maze's way has 8 entries; with the last cell that makes the 9 cells of the
  // title.
  ASSERT_EQ(expected.size(), 8u);
  expected.emplace_back(6, 6);  // the last cell, from which the exit is reached
  expected.emplace_back(7, 7);  // the exit, beyond the grid
  Points trail;
  // A missing trail gives an empty path and so an empty list, which fails the comparison.
  for (const PathVertex& vertex : VerticesOf(AttributeOf(svg, "trail", "d").value_or(""))) {
    trail.emplace_back(vertex.x, vertex.y);
  }
  EXPECT_EQ(trail, expected) << svg;
  // The start is drawn at cell (1, 1) and the exit at (7, 7), the corner beyond the last cell.
  EXPECT_EQ(AttributeOf(svg, "start", "cx"), "1");
  EXPECT_EQ(AttributeOf(svg, "start", "cy"), "1");
  EXPECT_EQ(AttributeOf(svg, "exit", "cx"), "7");
  EXPECT_EQ(AttributeOf(svg, "exit", "cy"), "7");
  EXPECT_NE(svg.find("<title>A way out through 9 cells</title>"), std::string::npos);
}

TEST_F(MazeSolve, TitlesThePictureWhenThereIsNoWayOut) {
  const std::string picture = (dir.Path() / "walled.svg").string();
  const ProgramRun run =
      Solve({"--svg", picture, dir.Write("walled.txt", "1 1 1 1 0 1 1 1 1"), "3", "3"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.out.find("No way out was found."), std::string::npos);
  // The search entered only the walled-in start.
  EXPECT_NE(Slurp(picture).find("<title>No way out: the search entered 1 cell</title>"),
            std::string::npos);
  EXPECT_EQ(XmlProblemsIn(picture), "");
}

TEST_F(MazeSolve, WritesThePictureAloneToStandardOutput) {
  const std::string picture = (dir.Path() / "way.svg").string();
  ASSERT_EQ(Solve({"--svg", picture, workedExample, "3", "4"}).exitStatus, 0);
  const ProgramRun run = Solve({"--svg", "-", workedExample, "3", "4"});
  EXPECT_EQ(run.exitStatus, 0);
  // With - the picture alone goes to standard output, byte for byte the same as the file.
  EXPECT_EQ(run.out, Slurp(picture));
  EXPECT_EQ(run.err, "");
}

TEST_F(MazeSolve, WritesTheReplayPageBesideTheTextOrAloneToStandardOutput) {
  const std::string page = (dir.Path() / "way.html").string();
  const ProgramRun run = Solve({"--replay", page, workedExample, "3", "4"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("Path:\ntop=1\n"), std::string::npos) << "the text is printed as usual";
  const std::string html = Slurp(page);
  EXPECT_EQ(html.find("<!DOCTYPE html>"), 0u);
  // The page carries a content security policy that admits only scripts matching a given SHA-256
  // hash.
  EXPECT_NE(html.find("content=\"default-src 'none'; script-src 'sha256-"), std::string::npos);
  // Three cells: the two report entries and the last cell.
  EXPECT_NE(html.find("\"title\": \"A way out through 3 cells\""), std::string::npos);
  // Right (2) and down-right (3) as 1010 1011, then the exit.
  EXPECT_NE(html.find("\"steps\": 3, \"exit\": true"), std::string::npos);
  EXPECT_NE(html.find("<div id=\"replay-steps\" hidden><!--qw==--></div>"), std::string::npos);

  const ProgramRun alone = Solve({"--replay", "-", workedExample, "3", "4"});
  EXPECT_EQ(alone.exitStatus, 0);
  // Alone on standard output, the page is the same as the file, and no text is printed.
  EXPECT_EQ(alone.out, html);
  EXPECT_EQ(alone.err, "");
}

TEST_F(MazeSolve, WritesNoPictureOrPageWhenTheRunFails) {
  // Both output options must behave alike when the run fails.
  for (const std::string option : {"--svg", "--replay"}) {
    const std::string output = (dir.Path() / "never").string();
    const ProgramRun run = Solve({option, output, dir.Write("short.txt", "1 1 1 1 0"), "2", "3"});
    EXPECT_EQ(run.exitStatus, 1);
    // The maze section is printed as far as it was read before the failure, yet no picture or page
    // file is made.
    EXPECT_EQ(run.out, "Maze:\n111\n10\n\n");
    EXPECT_EQ(run.err, "maze-solve: List index out of bounds (5)\n");
    EXPECT_FALSE(std::filesystem::exists(output)) << option;

    const ProgramRun toStandardOutput = Solve({option, "-", "missing.txt", "3", "3"});
    EXPECT_EQ(toStandardOutput.exitStatus, 1);
    // When the input cannot be opened, standard output, reserved for the picture or page, stays
    // empty.
    EXPECT_EQ(toStandardOutput.out, "");
    EXPECT_EQ(toStandardOutput.err,
              "maze-solve: Cannot open file missing.txt.\nmaze-solve: No such file or directory\n");
  }
}

TEST_F(MazeSolve, FailsWhenThePictureOrPageCannotBeWritten) {
  for (const auto& [option, what] : {std::pair<std::string, std::string>{"--svg", "the picture"},
                                     {"--replay", "the replay page"}}) {
    for (const std::string& output :
         {dir.Path().string(), (dir.Path() / "no-such-folder" / "way").string()}) {
      const ProgramRun run = Solve({option, output, workedExample, "3", "4"});
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_NE(run.out.find("Path:\ntop=1\n"), std::string::npos) << "the run itself is shown";
      // The message starts at the very beginning of standard error and is followed by the system's
      // reason.
      EXPECT_EQ(run.err.find("maze-solve: cannot write " + what + " to " + output + ": "), 0u)
          << run.err;
      // A script that reads JSON's error sees it there too.
      const ProgramRun json = Solve({"--json", option, output, workedExample, "3", "4"});
      EXPECT_EQ(json.exitStatus, 1);
      EXPECT_NE(
          json.out.find("\"error\": {\"class\": \"EOutputError\", \"message\": \"cannot write " +
                        what + " to "),
          std::string::npos)
          << json.out;
      EXPECT_NE(json.out.find("\"cause\": \""), std::string::npos) << json.out;
      // Standard error is the same with or without --json.
      EXPECT_EQ(json.err, run.err);
    }
  }
}

TEST_F(MazeSolve, WritesThePictureAndThePageBesideTheText) {
  const std::string picture = (dir.Path() / "way.svg").string();
  const std::string page = (dir.Path() / "way.html").string();
  const ProgramRun all =
      Solve({"--json", "--svg", picture, "--replay", page, workedExample, "3", "4"});
  EXPECT_EQ(all.exitStatus, 0);
  // JSON comes first on standard output while the picture and page go to files.
  EXPECT_EQ(all.out.find("{\"maze\": "), 0u);
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_TRUE(std::filesystem::exists(page));
  const ProgramRun pictureOut = Solve({"--svg", "-", "--replay", page, workedExample, "3", "4"});
  EXPECT_EQ(pictureOut.exitStatus, 0);
  // The picture alone on standard output matches the file written in the earlier run, while the
  // page is still written beside it.
  EXPECT_EQ(pictureOut.out, Slurp(picture));
}

}  // namespace

/*
 * Checks RunMazeCommand on a maze file read as comma text. It converts the row and column texts to
 * integers and echoes each maze value into a maze box. It writes the mark grid as it stands before
 * the search into a mark box. It replaces the report box's text only when a way is found. The
 * fixture writes each maze to a scratch file and returns the class and message of whatever was
 * raised, so a case can compare both the error and how far each box got. Further tests check the
 * order of failures, memo capacity, the SearchedMaze handover and the exact box calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/MemoText.h"
#include "maze/MazeCommand.h"
#include "tests/maze/GridBuilder.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// The text each report box starts with; a run that finds no way leaves it as it is.
const std::string kReportBefore = "Memo4\r\n";

// The class and message of what `run` raised, or "" when it ran through.
std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
    return "";
  } catch (const Exception& error) {
    // A library error is named by its class; bad_alloc comes from grid sizes too large to hold.
    return std::string(error.ClassName()) + ": " + error.Message();
  } catch (const std::bad_alloc&) {
    return "std::bad_alloc";
  }
}

class MazeCommand : public testing::Test {
 protected:
  // Overwrites maze.txt on each call and runs with the boxes the fixture keeps, so one test can
  // see the effect of several runs.
  std::string Run(const std::string& content, const std::string& rows, const std::string& cols) {
    const std::string file = dir.Write("maze.txt", content);
    return ErrorOf([&] { RunMazeCommand(file, rows, cols, mazeBox, markBox, reportBox); });
  }

  ScratchDirectory dir;
  // The boxes start with text of their own, so a test can see that the command cleared them.
  MemoText mazeBox{"Memo2\r\n"};
  MemoText markBox{"Memo3\r\n"};
  MemoText reportBox{kReportBefore};
};

struct CommandCase {
  const char* name;
  std::string file;
  std::string rows;
  std::string cols;
  std::string error;
  std::string mazeEcho;
  std::string markEcho;
  // Defaults to the untouched report, since most cases find no way or fail.
  std::string report = kReportBefore;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class MazeCommandCases : public MazeCommand, public testing::WithParamInterface<CommandCase> {};

// A run that fails part-way leaves every value written before the failing one in the maze box.
TEST_P(MazeCommandCases, LeavesTheBoxesAsFarAsItGot) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(Run(c.file, c.rows, c.cols), c.error);
  EXPECT_EQ(mazeBox.Text(), c.mazeEcho);
  EXPECT_EQ(markBox.Text(), c.markEcho);
  EXPECT_EQ(reportBox.Text(), c.report);
}

// A 3 x 3 maze with only its centre open, so the start is walled in and no report is written.
const std::string kThreeByThree = "1 1 1\n1 0 1\n1 1 1\n";
// The echo puts values side by side with no separator and ends each row with CRLF.
const std::string kWalledEcho = "111\r\n101\r\n111\r\n";
const std::string kThreeZeroRows = "000\r\n000\r\n000\r\n";

// Only rows times cols items are read, so the x in UnreadItemsMayBeAnything is never converted.
// ItemForms accepts leading zeros, a plus sign, $ and 0x hexadecimal, -0, and $FFFFFFFF read as
// -1. In EmptyItemBetweenCommas the first row and its CRLF are echoed before the empty third item
// fails. The mark box stays empty whenever the maze echo fails.
INSTANTIATE_TEST_SUITE_P(
    Runs, MazeCommandCases,
    testing::Values(
        CommandCase{"ThreeLines", kThreeByThree, "3", "3", "", kWalledEcho, kThreeZeroRows},
        CommandCase{"Commas", "1,1,1,1,0,1,1,1,1", "3", "3", "", kWalledEcho, kThreeZeroRows},
        CommandCase{"OneValueALine", "1\n1\n1\n1\n0\n1\n1\n1\n1\n", "3", "3", "", kWalledEcho,
                    kThreeZeroRows},
        CommandCase{"TrailingCommas", "1,1,1,\n1,0,1,\n1,1,1,\n", "3", "3", "", kWalledEcho,
                    kThreeZeroRows},
        CommandCase{"NulEndsTheFile", kThreeByThree + std::string("\0 x y", 4), "3", "3", "",
                    kWalledEcho, kThreeZeroRows},
        CommandCase{"LeadingBlanksInSizes", kThreeByThree, "  3", " 3", "", kWalledEcho,
                    kThreeZeroRows},
        CommandCase{"UnreadItemsMayBeAnything", "1 1 1 1 0 1 1 1 1 x", "2", "4", "",
                    "1111\r\n0111\r\n", "0000\r\n0000\r\n"},
        CommandCase{"ItemForms", "007 +5 $1F 0x1f -0 $FFFFFFFF", "1", "6", "", "7531310-1\r\n",
                    "000000\r\n"},
        CommandCase{"ValuesRunTogether", "10,-1,0", "1", "3", "", "10-10\r\n", "000\r\n"},
        CommandCase{"QuotedValues", "\"1\" \"0\"\n1,\"1\"", "2", "2", "", "10\r\n11\r\n",
                    "00\r\n00\r\n", "top=-1\r\n\r\n"},
        CommandCase{"WorkedExample", "1 1 1 1\n1 0 0 1\n1 1 0 0\n", "3", "4", "",
                    "1111\r\n1001\r\n1100\r\n", "0000\r\n0000\r\n0000\r\n",
                    "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n"},
        CommandCase{"NoRows", "", "0", "5", "", "", ""},
        CommandCase{"NoColumns", "", "2", "0", "", "\r\n\r\n", "\r\n\r\n"},
        CommandCase{"OneCell", "0", "1", "1", "", "0\r\n", "0\r\n"},
        CommandCase{"EmptyItemBetweenCommas", "1,1, ,1", "2", "2",
                    "EConvertError: '' is not a valid integer value", "11\r\n", ""},
        CommandCase{"LeadingComma", ",1,1,1", "2", "2",
                    "EConvertError: '' is not a valid integer value", "", ""},
        CommandCase{"QuotedBlank", "\"1 0\" 1 1 1", "2", "2",
                    "EConvertError: '1 0' is not a valid integer value", "", ""},
        CommandCase{"TooFewItems", "1 1 1 1 0 1 1 1", "3", "3",
                    "EStringListError: List index out of bounds (8)", "111\r\n101\r\n11", ""},
        CommandCase{"EmptyFile", "", "3", "3", "EStringListError: List index out of bounds (0)", "",
                    ""},
        CommandCase{"BlankFile", " \r\n\t\r\n", "1", "1",
                    "EStringListError: List index out of bounds (0)", "", ""},
        CommandCase{"RowsTooLarge", kThreeByThree, "2147483648", "3",
                    "EConvertError: '2147483648' is not a valid integer value", "", ""},
        CommandCase{"ColsWithTab", kThreeByThree, "3", "\t3",
                    "EConvertError: '\t3' is not a valid integer value", "", ""},
        CommandCase{"ColsWithTrailingBlank", kThreeByThree, "3", "3 ",
                    "EConvertError: '3 ' is not a valid integer value", "", ""},
        CommandCase{"NegativeRows", kThreeByThree, "-1", "3",
                    "ERangeError: The number of rows and columns must not be negative", "", ""},
        CommandCase{"NegativeCols", kThreeByThree, "3", "-3",
                    "ERangeError: The number of rows and columns must not be negative", "", ""},
        CommandCase{"CellsBeyond32Bits", kThreeByThree, "2147483647", "2147483647",
                    "std::bad_alloc", "", ""},
        CommandCase{"MoreCellsThanTheTrailCounts", kThreeByThree, "65536", "65536",
                    "std::bad_alloc", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MazeCommand, ReadsTheFileBeforeConvertingTheSizes) {
  EXPECT_EQ(ErrorOf([&] {
              RunMazeCommand((dir.Path() / "missing").string(), "x", "3", mazeBox, markBox,
                             reportBox);
            }),
            "EFOpenError: Cannot open file " + (dir.Path() / "missing").string());
  // The missing file fails before "x" is converted, yet the maze and mark boxes are already
  // cleared; the report box keeps its text.
  EXPECT_EQ(mazeBox.Text(), "");
  EXPECT_EQ(markBox.Text(), "");
  EXPECT_EQ(reportBox.Text(), kReportBefore);
}

TEST_F(MazeCommand, TakesARelativeNameFromTheCurrentDirectory) {
  // With the scratch directory current, the relative name Edit1 is opened there.
  const CurrentDirectory inScratch(dir.Path());
  const auto runWithDesignTexts = [&] {
    RunMazeCommand("Edit1", "Edit2", "Edit3", mazeBox, markBox, reportBox);
  };
  EXPECT_EQ(ErrorOf(runWithDesignTexts), "EFOpenError: Cannot open file Edit1");
  dir.Write("Edit1", kThreeByThree);
  // Once the file exists, the failure moves on to converting the row text.
  EXPECT_EQ(ErrorOf(runWithDesignTexts), "EConvertError: 'Edit2' is not a valid integer value");
}

TEST_F(MazeCommand, KeepsTheLastReportUntilAnotherIsFound) {
  const std::string workedExample = "1 1 1 1\n1 0 0 1\n1 1 0 0\n";
  const std::string report = "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n";
  ASSERT_EQ(Run(workedExample, "3", "4"), "");
  ASSERT_EQ(reportBox.Text(), report);
  EXPECT_EQ(Run(kThreeByThree, "3", "3"), "");  // no way out
  EXPECT_EQ(reportBox.Text(), report);
  // A failed run, like one with no way, leaves the last report in place.
  EXPECT_NE(Run("", "3", "3"), "");  // fails
  EXPECT_EQ(reportBox.Text(), report);
  EXPECT_EQ(Run("0 0\n0 0\n", "2", "2"), "");
  // A 2 x 2 maze reaches the exit before any push, which gives top=-1.
  EXPECT_EQ(reportBox.Text(), "top=-1\r\n\r\n");
}

TEST_F(MazeCommand, EndsWhereAMemoRefusesTheText) {
  // Capacity 5 takes "11\r\n1"; the next digit would make six characters.
  MemoText smallBox(std::string(), 5);  // room for "11\r\n" and one more digit
  const std::string file = dir.Write("maze.txt", "1 1\n1 1\n");
  EXPECT_EQ(ErrorOf([&] { RunMazeCommand(file, "2", "2", smallBox, markBox, reportBox); }),
            "EInvalidOperation: Text exceeds memo capacity");
  // The box keeps what fit before the refused write, and the mark box, written later, stays
  // cleared.
  EXPECT_EQ(smallBox.Text(), "11\r\n1");
  EXPECT_EQ(markBox.Text(), "");
}

// Turns each trail entry into a row of row, col and dir for comparison.
CellRows CellsOfTrail(const std::vector<PathEntry>& trail) {
  CellRows cells;
  for (const PathEntry& entry : trail) cells.push_back({entry.row, entry.col, entry.dir});
  return cells;
}

TEST_F(MazeCommand, HandsOverTheGridsAndTheTrailAfterTheSearch) {
  std::optional<SearchedMaze> searched;
  const std::string file = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
  // The last argument receives the grids and the trail after the search.
  RunMazeCommand(file, "3", "4", mazeBox, markBox, reportBox, &searched);
  ASSERT_TRUE(searched);
  EXPECT_EQ(CellsOf(searched->maze), (CellRows{{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}}));
  // These are the marks after the search, unlike the zeros the mark box shows.
  EXPECT_EQ(CellsOf(searched->marks), (CellRows{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}}));
  ASSERT_TRUE(searched->trail);
  EXPECT_EQ(CellsOfTrail(*searched->trail), (CellRows{{1, 1, 3}, {1, 2, 4}}));  // as reported
}

TEST_F(MazeCommand, HandsOverNoTrailWithoutAWayAndNothingAfterAnError) {
  std::optional<SearchedMaze> searched;
  const std::string walled = dir.Write("walled.txt", kThreeByThree);
  RunMazeCommand(walled, "3", "3", mazeBox, markBox, reportBox, &searched);
  ASSERT_TRUE(searched);
  // With no way out the grids are still handed over, but without a trail; the marks show only the
  // start.
  EXPECT_FALSE(searched->trail);
  EXPECT_EQ(CellsOf(searched->marks), (CellRows{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}));

  std::optional<SearchedMaze> failed;
  const std::string tooShort = dir.Write("short.txt", "0 0 0");
  EXPECT_NE(
      ErrorOf([&] { RunMazeCommand(tooShort, "2", "2", mazeBox, markBox, reportBox, &failed); }),
      "");
  // A run that raised hands over nothing.
  EXPECT_FALSE(failed);
}

TEST_F(MazeCommand, RefusesAtTheSameCellEvenWhenALaterItemIsNoInteger) {
  const std::string file = dir.Write("maze.txt", "1 1 1\n1 1 x\n");
  // Each value is converted and then written in turn: with room for eight the run reaches x and
  // fails to convert it.
  MemoText roomForEight(std::string(), 8);  // "111\r\n" and two more values
  EXPECT_EQ(ErrorOf([&] { RunMazeCommand(file, "2", "3", roomForEight, markBox, reportBox); }),
            "EConvertError: 'x' is not a valid integer value");
  EXPECT_EQ(roomForEight.Text(), "111\r\n11");
  // With room for six the fifth value is refused for capacity before x is ever converted.
  MemoText roomForSix(std::string(), 6);  // "111\r\n" and one more value
  EXPECT_EQ(ErrorOf([&] { RunMazeCommand(file, "2", "3", roomForSix, markBox, reportBox); }),
            "EInvalidOperation: Text exceeds memo capacity");
  EXPECT_EQ(roomForSix.Text(), "111\r\n1");
}

// A 300 x 300 maze of values from -6 to 6; the echo must come out complete.
TEST_F(MazeCommand, EchoesAMazeLongerThanOneBatchWhole) {
  std::string content;
  std::string echo;
  for (int row = 0; row < 300; ++row) {
    for (int col = 0; col < 300; ++col) {
      const std::string value = std::to_string((row * 7 + col) % 13 - 6);
      content += value + ' ';
      echo += value;
    }
    content += '\n';
    echo += "\r\n";
  }
  EXPECT_EQ(Run(content, "300", "300"), "");
  EXPECT_EQ(mazeBox.Text(), echo);
  // One short of the whole echo, the last CRLF is refused as a unit, so neither of its bytes is
  // written.
  MemoText shortOfTheLastLineEnd(std::string(), echo.size() - 1);
  const std::string file = dir.Write("maze.txt", content);
  EXPECT_EQ(ErrorOf([&] {
              RunMazeCommand(file, "300", "300", shortOfTheLastLineEnd, markBox, reportBox);
            }),
            "EInvalidOperation: Text exceeds memo capacity");
  EXPECT_EQ(shortOfTheLastLineEnd.Text(), echo.substr(0, echo.size() - 2));
}

// Records every operation on a box that offers only clear, read and set.
class RecordingBox final : public TextBox {
 public:
  explicit RecordingBox(std::vector<std::string>& log) : log_(log) {}
  // The comma operator logs first and then acts on the MemoText that holds the text.
  void Clear() override { log_.push_back("clear"), text_.Clear(); }
  std::string Text() const override { return log_.push_back("read"), text_.Text(); }
  void SetText(std::string_view text) override {
    log_.push_back("set " + std::string(text));
    text_.SetText(text);
  }

 private:
  std::vector<std::string>& log_;
  MemoText text_;
};

TEST(MazeCommandBoxes, AreTouchedInTheCommandsOrder) {
  ScratchDirectory dir;
  const std::string file = dir.Write("maze.txt", "5 0\n0 0\n");
  std::vector<std::string> maze, marks, report;
  RecordingBox mazeBox(maze), markBox(marks), reportBox(report);
  RunMazeCommand(file, "2", "2", mazeBox, markBox, reportBox);
  // Each value or line end is a read followed by a set of the whole text. The command appends LF,
  // and the next read shows the MemoText returned it as CRLF.
  EXPECT_EQ(maze, (std::vector<std::string>{"clear", "read", "set 5", "read", "set 50", "read",
                                            "set 50\n", "read", "set 50\r\n0", "read",
                                            "set 50\r\n00", "read", "set 50\r\n00\n"}));
  EXPECT_EQ(marks.front(), "clear");
  EXPECT_EQ(marks.back(), "set 00\r\n00\n");
  // The report box is set once, with no clear or read before it.
  EXPECT_EQ(report, std::vector<std::string>{"set top=-1\n\n"});
}

}  // namespace

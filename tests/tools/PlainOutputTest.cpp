#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlainOutput.h"
#include "SolveOutcome.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/TerminalText.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// A memo's text as a terminal shows it: each CR LF pair a line feed, every other control
// character escaped, in UTF-8.
std::string ForTerminal(const std::string& held) {
  std::string shown;
  for (std::size_t pos = 0; pos < held.size(); ++pos) {
    if (held.compare(pos, 2, "\r\n") == 0) continue;
    const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(held[pos]));
    if (character != u'\n' && IsControlCharacter(character)) {
      AppendEscapedControl(shown, character);
    } else {
      shown += Cp1252ToUtf8(held.substr(pos, 1));
    }
  }
  return shown;
}

// The text for people as it reads when the boxes are kept in memory and shown after the run.
std::string ShownAfterTheRun(const SolveOutcome& outcome) {
  std::string shown;
  const auto section = [&](const char* heading, const MemoText& box) {
    shown += std::string(heading) + ":\n" + ForTerminal(box.View());
    if (!box.View().empty() && box.View().back() != '\n') shown += '\n';
    shown += '\n';
  };
  if (outcome.error) {
    if (!outcome.maze.View().empty()) section("Maze", outcome.maze);
    if (!outcome.marks.View().empty()) section("Marks", outcome.marks);
    return shown;
  }
  section("Maze", outcome.maze);
  section("Marks", outcome.marks);
  if (outcome.HasReport()) {
    section("Path", outcome.report);
  } else {
    shown += "No way out was found.\n";
  }
  return shown;
}

std::string WrittenAsTheRunGoes(const SolveRequest& request) {
  std::ostringstream out;
  PlainOutput plain(out);
  SolveOutcome outcome;
  RunCommand(request, plain.MazeBox(), plain.MarkBox(), plain.ReportBox(), outcome);
  plain.Finish(outcome.error.has_value());
  return out.str();
}

// Written as the run goes, the text is the very text the boxes in memory would show after it,
// whether the run finds a way, finds none or fails part way.
TEST(PlainOutput, WritesWhatTheBoxesWouldShowAfterTheRun) {
  const ScratchDirectory dir;
  struct Run {
    std::string content;
    std::string rows;
    std::string cols;
  };
  const std::vector<Run> runs = {
      {"1 1 1 1\n1 0 0 1\n1 1 0 0\n", "3", "4"},  // a way out
      {"1 1 1 1 0 1 1 1 1", "3", "3"},            // no way out
      {"10 -1 0 $FF 0 0 0 0 0", "3", "3"},        // values of several characters
      {"1 1 1 1 0", "2", "3"},                    // too few items
      {"1 1 1 x 0 0", "2", "3"},                  // an item that is no integer
      {"\"1\" \"0\"\r\n\"0\"\r\"1\"", "2", "2"},  // quoted items, line breaks of every kind
      {"", "0", "0"},                             // nothing at all
      {"1 1 1", "3", "0"},                        // rows of no cells
      {"1 1 1", "x", "3"},                        // a size that is no integer
  };
  for (const Run& run : runs) {
    const SolveRequest request{
        .fileName = dir.Write("maze.txt", run.content), .rowsText = run.rows, .colsText = run.cols};
    EXPECT_EQ(WrittenAsTheRunGoes(request), ShownAfterTheRun(Solve(request)))
        << testing::PrintToString(run.content) << " " << run.rows << " x " << run.cols;
  }
}

// Nothing a box takes reaches a terminal as a control character: every line break becomes a
// line feed, as a memo pairs it, and every other control is shown escaped.
TEST(PlainOutput, GivesTerminalsUtf8WithPlainLineFeedsAndNoOtherControls) {
  std::ostringstream out;
  PlainOutput plain(out);
  plain.MazeBox().Append("a\"b\\c\td\x01\x7F\x80\x81\xE9\r\r\n");
  plain.MarkBox().Append("00\r\n00");
  plain.ReportBox().SetText("\x1B[2J\x9D\n\x07");
  plain.Finish(false);
  EXPECT_EQ(out.str(),
            "Maze:\na\"b\\c\\td\\u0001\\u007F\u20AC\\u0081\u00E9\n\n\n"
            "Marks:\n00\n00\n\n"
            "Path:\n\\u001B[2J\\u009D\n\\u0007\n\n");
}

// A long text that is not plain ASCII is written whole, wherever its breaks fall.
TEST(PlainOutput, KeepsLongTextsWholeWhereverTheirBreaksFall) {
  for (const std::size_t before : {65534, 65535, 65536, 200000}) {
    for (const std::string& tail : {std::string("\r\n\xE9\r\n"), std::string("\rb\r\n")}) {
      std::ostringstream out;
      PlainOutput plain(out);
      plain.MazeBox().SetText(std::string(before, '1') + tail);
      plain.Finish(false);
      const std::string plainTail = tail[1] == '\n' ? "\n\u00E9\n" : "\nb\n";
      EXPECT_EQ(out.str(), "Maze:\n" + std::string(before, '1') + plainTail +
                               "\nMarks:\n\nNo way out was found.\n")
          << before << testing::PrintToString(tail);
    }
  }
}

// Each append is paired on its own, as a memo pairs the text it appends to one whose breaks are
// pairs: a CR at the end of one and an LF at the start of the next are two breaks.
TEST(PlainOutput, TakesEachAppendAsAMemoWould) {
  const std::vector<std::vector<std::string>> pieceLists = {{"1\r", "\nb"},
                                                            {"1\r\n", "2"},
                                                            {"\n\r", "x"},
                                                            {"\t1\r", "\x1B\x7F"},
                                                            {std::string(70000, '1'), "\r\n\xE9"}};
  for (const auto& pieces : pieceLists) {
    std::ostringstream out;
    PlainOutput plain(out);
    MemoText memo;
    for (const std::string& piece : pieces) {
      plain.MazeBox().Append(piece);
      memo.Append(piece);
    }
    plain.Finish(true);
    const std::string shown = ForTerminal(memo.View());
    EXPECT_EQ(out.str(), "Maze:\n" + shown + (shown.back() == '\n' ? "\n" : "\n\n"))
        << testing::PrintToString(pieces);
  }
}

// A box refuses what a memo of the same capacity would refuse, before writing any of it, and
// promises exactly the room such a memo has.
TEST(PlainOutput, RefusesTextBeyondTheCapacityBeforeWritingIt) {
  std::ostringstream out;
  PlainOutput plain(out, 8);
  TextBox& maze = plain.MazeBox();
  maze.Append("1111");
  EXPECT_EQ(maze.AppendRoom(), 4u);
  maze.Append("1\n");  // a line feed is held as two characters
  EXPECT_EQ(maze.AppendRoom(), 1u);
  EXPECT_THROW(maze.Append("\n"), EInvalidOperation);
  EXPECT_THROW(plain.ReportBox().SetText("top=-1\n\n1234"), EInvalidOperation);
  plain.Finish(true);
  EXPECT_EQ(out.str(), "Maze:\n11111\n\n");
}

TEST(PlainOutput, CanNeitherReadNorTakeBackWhatItWrote) {
  std::ostringstream out;
  PlainOutput plain(out);
  plain.MazeBox().Clear();  // nothing written yet: nothing to take back
  plain.ReportBox().SetText("");
  plain.MazeBox().Append("1");
  EXPECT_THROW(plain.MazeBox().Clear(), std::logic_error);
  EXPECT_THROW(plain.MazeBox().SetText("2"), std::logic_error);
  EXPECT_THROW(static_cast<void>(plain.MazeBox().Text()), std::logic_error);
  EXPECT_EQ(out.str(), "Maze:\n1");
}

}  // namespace

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SolveOutcome.h"

namespace {

// Every kind of byte a box may hold: plain ASCII, what JSON escapes, controls, code-page
// letters, and CR LF pairs beside a lone CR.
constexpr const char* kMixedText = "a\"b\\c\td\x01\x7F\x80\x81\xE9\r\r\n";

TEST(SolveOutcomeOutput, EscapesForJsonAndDecodesTheCodePage) {
  SolveOutcome outcome;
  outcome.maze.Replace(kMixedText);
  std::ostringstream out;
  WriteJson(outcome, out);
  EXPECT_EQ(out.str(),
            "{\"maze\": \"a\\\"b\\\\c\\td\\u0001\\u007F\u20AC\\u0081\u00E9\\r\\r\\n\", "
            "\"marks\": \"\", \"report\": null, \"error\": null}\n");
}

// Nothing a box holds reaches a terminal as a control character: CR LF pairs become line
// feeds, and every other control is shown escaped.
TEST(SolveOutcomeOutput, GivesTerminalsUtf8WithPlainLineFeedsAndNoOtherControls) {
  SolveOutcome outcome;
  outcome.maze.Replace(kMixedText);
  outcome.marks.Replace("00\r\n00");
  outcome.report.Replace("\x1B[2J\x9D\n\x07");
  std::ostringstream out;
  WritePlain(outcome, out);
  EXPECT_EQ(out.str(),
            "Maze:\na\"b\\c\\td\\u0001\\u007F\u20AC\\u0081\u00E9\\r\n\n"
            "Marks:\n00\n00\n\n"
            "Path:\n\\u001B[2J\\u009D\n\\u0007\n\n");
}

TEST(SolveOutcomeOutput, KeepsLongTextsWholeWhereverTheirPairsFall) {
  for (const std::size_t before : {65534, 65535, 65536, 200000}) {
    for (const std::string& tail : {std::string("\r\n\xE9\r\n"), std::string("\rb\r\n")}) {
      SolveOutcome outcome;
      outcome.maze.Replace(std::string(before, '1') + tail);
      std::ostringstream out;
      WritePlain(outcome, out);
      const std::string plainTail = tail[1] == '\n' ? "\n\u00E9\n" : "\\rb\n";
      EXPECT_EQ(out.str(), "Maze:\n" + std::string(before, '1') + plainTail +
                               "\nMarks:\n\nNo way out was found.\n")
          << before << testing::PrintToString(tail);
    }
  }
}

}  // namespace

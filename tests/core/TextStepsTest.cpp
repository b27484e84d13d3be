/*
 * Checks the cursor helpers on text whose lines end with CR, LF or CRLF. NextStep and PreviousStep
 * move one place at a time but take a CRLF pair as one step. FindBreak and AfterLastBreak search
 * for a break forward and back. LineStart and LineEnd bound the line around a place.
 * NextWordStart, PreviousWordStart and WordAt work on runs of word characters, marks and blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "classlib/core/TextSteps.h"

namespace {

TEST(TextSteps, ABreakIsOneStep) {
  // Only the CR LF at 1 and 2 is a pair; the LF CR at 8 and 9 are two breaks. So 2 is the only
  // place missing from the steps.
  const std::string text = "a\r\nb\rc\nd\n\re";
  // Every place the cursor may stand, from the start on.
  const std::vector<std::size_t> steps = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::size_t pos = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    pos = NextStep(text, pos);
    EXPECT_EQ(pos, steps[i]);
  }
  for (std::size_t i = steps.size() - 1; i > 0; --i) {
    EXPECT_EQ(PreviousStep(text, steps[i]), steps[i - 1]);
  }
  EXPECT_FALSE(IsStep(text, 2));
  // A place inside the pair snaps back to the pair's start.
  EXPECT_EQ(SnapToStep(text, 2), 1u);
  // Both moves stop at the ends of the text instead of passing them.
  EXPECT_EQ(NextStep(text, text.size()), text.size());
  EXPECT_EQ(PreviousStep(text, 0), 0u);
}

// Long lines are searched eight bytes at a time: a break at any place of a word is found.
TEST(TextSteps, FindsTheBreakNearestAPlaceInEitherDirection) {
  for (std::size_t at = 0; at < 40; ++at) {
    for (const char lineBreak : {'\r', '\n'}) {
      std::string text(40, 'x');
      text[at] = lineBreak;
      for (std::size_t from = 0; from <= text.size(); ++from) {
        // A break at or after from is found at its own place, or else the search gives
        // text.size(). AfterLastBreak gives the place after the last break before from, or 0. With
        // the break at 5, from 6 finds 40, and AfterLastBreak from 6 gives 6.
        EXPECT_EQ(FindBreak(text, from), from <= at ? at : text.size()) << at << ' ' << from;
        EXPECT_EQ(AfterLastBreak(text, from), from > at ? at + 1 : 0) << at << ' ' << from;
      }
    }
  }
}

TEST(TextSteps, LinesEndAtTheirBreaks) {
  const std::string text = "one\r\ntwo\n\nthree";
  // Place 7 lies in "two", which starts after the CRLF at 3 and 4 and ends at the LF at 8.
  EXPECT_EQ(LineStart(text, 7), 5u);
  EXPECT_EQ(LineEnd(text, 5), 8u);
  EXPECT_EQ(LineStart(text, 9), 9u);  // the empty line
  EXPECT_EQ(LineEnd(text, 9), 9u);
  EXPECT_EQ(LineEnd(text, 12), text.size());
}

TEST(TextSteps, WordMovesStopAtWordsMarksAndBreaks) {
  struct Case {
    std::string text;
    std::size_t from;
    std::size_t next;
    std::size_t previous;
  };
  // Each case gives a text, a place, and where the next and the previous word start lie. A run of
  // marks such as += counts as a word of its own, and a line break stops a move.
  const std::vector<Case> cases = {
      {"one two", 0, 4, 0},         {"one two", 2, 4, 0},          {"one two", 4, 7, 0},
      {"one two", 7, 7, 4},         {"one  \t two", 3, 7, 0},      {"a+=b", 1, 3, 0},
      {"a+=b", 3, 4, 1},            {"caf\xE9 au", 0, 5, 0},       {"x\r\ny", 1, 3, 0},
      {"x\r\ny", 3, 4, 1},          {"x  \r\n  y", 3, 5, 0},       {"", 0, 0, 0},
      {"end.", 4, 4, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextWordStart(c.text, c.from), c.next) << testing::PrintToString(c.text) << c.from;
    EXPECT_EQ(PreviousWordStart(c.text, c.from), c.previous)
        << testing::PrintToString(c.text) << c.from;
  }
}

TEST(TextSteps, TheWordAtAPlaceIsTheRunItStandsIn) {
  const std::string text = "say \"hello\", world\r\n";
  const auto word = [&](std::size_t pos) {
    const TextRange range = WordAt(text, pos);
    return text.substr(range.start, range.end - range.start);
  };
  EXPECT_EQ(word(0), "say");
  EXPECT_EQ(word(5), "hello");
  // The quote at 4 is a run of its own, and the blank at 3 is a run too.
  EXPECT_EQ(word(4), "\"");
  EXPECT_EQ(word(3), " ");
  // Place 18 is the CR that ends the line.
  EXPECT_EQ(word(18), "world");  // at the line's end: the word before
  EXPECT_EQ(word(text.size()), "");
}

}  // namespace

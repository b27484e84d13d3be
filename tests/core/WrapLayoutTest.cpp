#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classlib/core/TextSteps.h"
#include "classlib/core/WrapLayout.h"
#include "tests/core/MemoFixtures.h"

namespace {

// Every row of the text, from the first on, each found from the one before it.
std::vector<Row> AllRows(const WrapLayout& layout) {
  std::vector<Row> rows{layout.RowAt(0)};
  while (!rows.back().Last()) rows.push_back(layout.RowAt(rows.back().next));
  return rows;
}

std::string Shown(const std::string& text, const std::vector<Row>& rows) {
  std::string shown;
  for (const Row& row : rows) {
    if (&row != &rows.front()) shown += '|';
    shown += text.substr(row.start, row.end - row.start);
  }
  return shown;
}

// Ten pixels a character, ten characters a row.
TEST(WrapLayout, WrapsAfterTheLastBlankThatFitsOrWithinAWordTooLong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"hello world", "hello |world"},
      {"abcdefghijklmno", "abcdefghij|klmno"},
      {"aaaa bbbbbbbbbbbbbbb", "aaaa |bbbbbbbbbb|bbbbb"},
      {"one\r\ntwo\nthree\rfour", "one|two|three|four"},
      {"a" + std::string(20, ' ') + "b", "a" + std::string(20, ' ') + "|b"},
      {"exactly10!", "exactly10!"},
      {"\tab", "\tab"},
      {"\t\tx", "\t\t|x"},
      {"", ""},
      {"abc\r\n", "abc|"},
      {"\r\n\r\n", "||"},
  };
  for (const auto& [text, rows] : cases) {
    WrapLayout layout(text);
    layout.SetMetrics(TenPixelMetrics());
    layout.SetWidth(100);
    EXPECT_EQ(Shown(text, AllRows(layout)), rows) << testing::PrintToString(text);
  }
}

TEST(WrapLayout, FindsTheRowOfAPlaceAndTheRowBeforeARow) {
  const std::string text = "hello world\r\nabcdefghijklmno";
  WrapLayout layout(text);
  layout.SetMetrics(TenPixelMetrics());
  layout.SetWidth(100);
  EXPECT_EQ(layout.RowStartOf(3), 0u);
  EXPECT_EQ(layout.RowStartOf(6), 6u);    // where the line wraps: the second row
  EXPECT_EQ(layout.RowStartOf(11), 6u);   // its line's end
  EXPECT_EQ(layout.RowStartOf(text.size()), 23u);
  EXPECT_EQ(layout.PreviousRowStart(23), 13u);
  EXPECT_EQ(layout.PreviousRowStart(13), 6u);
  EXPECT_EQ(layout.PreviousRowStart(0), std::nullopt);
}

TEST(WrapLayout, PlacesAtXKeepToTheRow) {
  const std::string text = "hello world";
  WrapLayout layout(text);
  layout.SetMetrics(TenPixelMetrics());
  layout.SetWidth(100);
  const Row first = layout.RowAt(0);
  EXPECT_EQ(layout.PositionAt(first, 0), 0u);
  EXPECT_EQ(layout.PositionAt(first, 14), 1u);
  EXPECT_EQ(layout.PositionAt(first, 16), 2u);
  EXPECT_EQ(layout.PositionAt(first, 500), 5u);  // before its hanging blank: after it is row 2
  EXPECT_EQ(layout.XOf(first, 5), 50);
  const Row second = layout.RowAt(6);
  EXPECT_EQ(layout.PositionAt(second, 500), 11u);
}

// Random edits of `text`, each followed by looks at the rows of random places: the rows kept
// for going back, mended after each edit, are the rows found afresh.
void CheckRowsThroughEdits(std::mt19937& random, std::string text, int edits,
                           bool withBreaks = true) {
  WrapLayout layout(text);
  layout.SetMetrics(TenPixelMetrics());
  layout.SetWidth(std::uniform_int_distribution(30, 200)(random));
  for (int edit = 0; edit < edits; ++edit) {
    const std::vector<Row> rows = AllRows(layout);
    for (int probe = 0; probe < 6; ++probe) {
      const std::size_t index = std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random);
      const Row& row = rows[probe == 0 ? rows.size() - 1 : index];
      const std::size_t at = std::uniform_int_distribution(row.start, row.end)(random);
      const std::size_t expected = at == row.end && row.Wrapped() ? row.next : row.start;
      ASSERT_EQ(layout.RowStartOf(SnapToStep(text, at)), expected) << "edit " << edit;
      if (&row != &rows.front()) {
        ASSERT_EQ(layout.PreviousRowStart(row.start), (&row - 1)->start) << "edit " << edit;
      }
    }
    TextChange change = RandomSplice(random, text);
    if (!withBreaks) std::erase_if(change.inserted, [](char c) { return IsBreakByte(c); });
    text.replace(change.offset, change.removed.size(), change.inserted);
    layout.TextSpliced(change.offset, change.removed.size(), change.inserted.size());
  }
}

// In lines short and long, with and without blanks.
TEST(WrapLayout, KeepsItsRowsTrueThroughEdits) {
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) CheckRowsThroughEdits(random, RandomMemoText(random, 3000), 60);
}

// A line far longer than what an edit wraps again at once, with no blank in it, so that the
// rows after an edit never fall back into step with the old ones.
TEST(WrapLayout, KeepsItsRowsTrueInALineLongerThanAnEditWrapsAtOnce) {
  std::mt19937 random(12);
  std::string line(300'000, 'm');
  line[150'000] = ' ';
  CheckRowsThroughEdits(random, line, 20, false);
}

}  // namespace

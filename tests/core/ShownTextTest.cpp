/*
 * Tests ShownText, which turns held code-page text into the UTF-16 units a widget shows. Each byte
 * becomes one unit, and each break (a CR LF pair, a lone CR or a lone LF) becomes one U+2028, or
 * one U+2029 where it ends a paragraph; long lines are also cut by soft U+2029 ends that stand for
 * no byte. Layout is called on the held text first, and Length, Write, EndsSoftly, HeldOffset and
 * ParagraphCount then answer for that same held text, which each of them is passed again.
 * EditedMemo keeps a MemoText, its ShownText and a widget string side by side, sending each edit
 * in shown units through TakeEdit and Splice, so the tests can check that all three still agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "classlib/core/CodePage.h"
#include "classlib/core/MemoText.h"
#include "classlib/core/ShownText.h"

namespace {

// Write fills a raw buffer, so the string is sized to Length before it is written.
std::u16string Shown(const ShownText& shown, std::string_view held) {
  std::u16string units(shown.Length(), u'\0');
  shown.Write(held, units.data());
  return units;
}

std::u16string LaidOut(std::string_view held) {
  ShownText shown;
  shown.Layout(held);
  return Shown(shown, held);
}

TEST(ShownText, ShowsEachByteAndEachLineBreakAsOneUnit) {
  // "a\n\rb" gives two units because LF then CR is not a pair; 0x80 and 0xE9 go through the code
  // page, while 0x81 is expected to show as U+0081.
  const std::vector<std::pair<std::string, std::u16string>> cases = {
      {"", u""},
      {"a\r\nb", u"a\u2028b"},
      {"a\nb\rc", u"a\u2028b\u2028c"},
      {"a\n\rb", u"a\u2028\u2028b"},
      {"Memo1\r\n", u"Memo1\u2028"},
      {"\r\n\r\n", u"\u2028\u2028"},
      {"\x80\xE9\x81 \t", u"\u20AC\u00E9\u0081 \t"},
  };
  for (const auto& [held, shown] : cases) {
    EXPECT_EQ(LaidOut(held), shown) << testing::PrintToString(held);
  }
}

// A widget lays out a whole paragraph whenever it shows any of it: no paragraph may grow with
// the length of a line.
TEST(ShownText, CutsALongLineIntoParagraphsAtSoftEnds) {
  // With no blank to cut after, the line splits into kParagraphUnits, kParagraphUnits and 10
  // units; only the first two paragraphs end softly.
  const std::string line(2 * kParagraphUnits + 10, 'x');
  ShownText shown;
  shown.Layout(line);
  EXPECT_EQ(Shown(shown, line), std::u16string(kParagraphUnits, u'x') + u'\u2029' +
                                    std::u16string(kParagraphUnits, u'x') + u'\u2029' +
                                    std::u16string(10, u'x'));
  EXPECT_TRUE(shown.EndsSoftly(0));
  EXPECT_TRUE(shown.EndsSoftly(1));
  EXPECT_FALSE(shown.EndsSoftly(2));
  // A soft end stands for no byte, so the soft end itself (unit kParagraphUnits) and the first x
  // after it (unit kParagraphUnits + 1) both map to byte kParagraphUnits.
  EXPECT_EQ(shown.HeldOffset(line, kParagraphUnits), kParagraphUnits);
  EXPECT_EQ(shown.HeldOffset(line, kParagraphUnits + 1), kParagraphUnits);
  EXPECT_EQ(shown.HeldOffset(line, shown.Length()), line.size());
}

TEST(ShownText, CutsAfterABlankWhereOneIsNear) {
  // Repeating "0 1 2 " keeps a blank within two units of any cut, so the cut falls right after
  // one, at or before kParagraphUnits.
  std::string words;
  while (words.size() < 3 * kParagraphUnits) words += "0 1 2 ";
  const std::u16string units = LaidOut(words);
  const std::size_t firstEnd = units.find(u'\u2029');
  ASSERT_NE(firstEnd, std::u16string::npos);
  EXPECT_LE(firstEnd, kParagraphUnits);
  EXPECT_EQ(units[firstEnd - 1], u' ');
}

TEST(ShownText, GathersShortLinesAndEndsParagraphsAtLineBreaks) {
  std::string lines;
  // 3000 lines of 12 bytes each; expecting 6 to 19 paragraphs shows lines are gathered, not one
  // paragraph each.
  for (int i = 0; i < 3000; ++i) lines += "0123456789\r\n";
  ShownText shown;
  shown.Layout(lines);
  EXPECT_GT(shown.ParagraphCount(), 5u);
  EXPECT_LT(shown.ParagraphCount(), 20u);
  const std::u16string units = Shown(shown, lines);
  for (std::size_t end = units.find(u'\u2029'); end != std::u16string::npos;
       end = units.find(u'\u2029', end + 1)) {
    // Every paragraph end following '9' means ends fall only on line breaks, never inside a line.
    EXPECT_EQ(units[end - 1], u'9');
  }
  for (std::size_t i = 0; i + 1 < shown.ParagraphCount(); ++i) EXPECT_FALSE(shown.EndsSoftly(i));
}

// The held bytes each shown unit stands for: a line break's one or two, nothing for a soft end.
std::vector<std::string> BytesOfUnits(const ShownText& shown, std::string_view held) {
  const std::u16string units = Shown(shown, held);
  // pos walks the held bytes while the units are read; paragraph counts U+2029 units, so it
  // matches the index EndsSoftly takes.
  std::vector<std::string> bytes;
  std::size_t pos = 0;
  std::size_t paragraph = 0;
  for (const char16_t unit : units) {
    std::size_t length = 1;
    // The post-increment runs only for U+2029 units, since && stops at the first test for any
    // other unit.
    if (unit == u'\u2029' && shown.EndsSoftly(paragraph++)) {
      length = 0;
    } else if (unit == u'\u2028' || unit == u'\u2029') {
      // A break unit takes two bytes when a pair starts at pos, else one, so "a\r\nb" gives {"a",
      // "\r\n", "b"}.
      length = held.substr(pos, 2) == "\r\n" ? 2 : 1;
    }
    bytes.emplace_back(held.substr(pos, length));
    pos += length;
  }
  return bytes;
}

// Texts of every kind of line: empty, short, longer than a paragraph, with blanks or without,
// and every kind of break.
std::string RandomText(std::mt19937& random) {
  // "\n\r" and "\r\n\r\n" each make two break units.
  const std::vector<std::string> breaks = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n"};
  std::string text;
  const int lines = std::uniform_int_distribution(0, 30)(random);
  for (int line = 0; line < lines; ++line) {
    const int kind = std::uniform_int_distribution(0, 9)(random);
    // Kind 0 is empty; kinds 1 and 2 run past three paragraphs, kind 1 with a blank at every
    // seventh character and kind 2 with none; the rest are 1 to 80 long.
    const std::size_t length = kind == 0 ? 0
                               : kind < 3
                                   ? 3 * kParagraphUnits + 17
                                   : std::uniform_int_distribution<std::size_t>(1, 80)(random);
    for (std::size_t i = 0; i < length; ++i) {
      text += kind == 1 && i % 7 == 6 ? ' ' : static_cast<char>('a' + i % 26);
    }
    text += breaks[std::uniform_int_distribution<std::size_t>(0, breaks.size() - 1)(random)];
  }
  // Half the texts end without a break and with an upper-half byte.
  if (std::uniform_int_distribution(0, 1)(random) == 1) text += "tail\x80";
  return text;
}

TEST(ShownText, MapsEveryShownUnitToTheBytesItStandsFor) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const std::string held = RandomText(random);
    ShownText shown;
    shown.Layout(held);
    const std::u16string units = Shown(shown, held);
    const std::vector<std::string> bytes = BytesOfUnits(shown, held);
    std::string joined;
    std::size_t paragraph = 0;
    std::size_t paragraphUnits = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (i % 97 == 0) {
        // HeldOffset of a unit must equal the bytes the units before it stand for.
        EXPECT_EQ(shown.HeldOffset(held, i), joined.size()) << "unit " << i;
      }
      joined += bytes[i];
      if (units[i] == u'\u2029') {
        EXPECT_EQ(bytes[i].empty(), shown.EndsSoftly(paragraph)) << "unit " << i;
        ++paragraph;
        paragraphUnits = 0;
      } else if (units[i] == u'\u2028') {
        EXPECT_TRUE(bytes[i] == "\r\n" || bytes[i] == "\r" || bytes[i] == "\n") << "unit " << i;
      } else {
        ASSERT_EQ(bytes[i].size(), 1u) << "unit " << i;
        EXPECT_EQ(units[i], Cp1252ToUnicode(static_cast<unsigned char>(bytes[i][0])));
        // Only ordinary units count toward a paragraph's length; breaks and ends do not.
        EXPECT_LE(++paragraphUnits, kParagraphUnits);
      }
    }
    EXPECT_EQ(joined, held);
    EXPECT_EQ(shown.HeldOffset(held, units.size()), held.size());
    // The last paragraph ends with the text, not with a unit, hence the one extra.
    EXPECT_EQ(paragraph + 1, shown.ParagraphCount());
  }
}

// A memo as a widget would hold it: the shown units, the held text and the layout between.
class EditedMemo {
 public:
  // Layout and widget are built from the held text, so all three start in agreement.
  explicit EditedMemo(std::string held, std::size_t capacity = kMemoCapacity)
      : held_(std::move(held), capacity) {
    shown_.Layout(held_.View());
    widget_ = Shown(shown_, held_.View());
  }

  // Replaces `removed` units at `position` as the widget would, then as the memo takes it.
  void Type(std::size_t position, std::size_t removed, std::u16string_view typed) {
    widget_.replace(position, removed, typed);
    // TakeEdit reads the held text before Splice changes it, turning shown positions into a byte
    // offset, a byte count to remove and bytes to insert, cut to the capacity.
    const HeldEdit edit = shown_.TakeEdit(held_.View(), position, removed, typed, held_.Capacity());
    held_.Splice(edit.offset, edit.removed, edit.inserted);
    // When the memo holds something other than what was typed (a '?', a cut-off tail),
    // shownInstead replaces the typed units in the widget; in BeyondCapacity, "abc" on 10 of 12
    // bytes leaves "ab".
    if (edit.shownInstead) widget_.replace(position, typed.size(), *edit.shownInstead);
  }

  const std::u16string& Widget() const { return widget_; }
  const std::string& Held() const { return held_.View(); }
  const ShownText& Layout() const { return shown_; }

 private:
  MemoText held_;
  ShownText shown_;
  std::u16string widget_;
};

struct EditCase {
  const char* name;
  std::string held;
  std::size_t position;
  std::size_t removed;
  std::u16string typed;
  std::string heldAfter;
  std::u16string shownAfter;
};

// Failure output names the case instead of printing its bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class ShownTextEdits : public testing::TestWithParam<EditCase> {};

TEST_P(ShownTextEdits, ChangeTheHeldTextAsTheWidgetShowsIt) {
  // Every case runs with room for 12 bytes.
  EditedMemo memo(GetParam().held, 12);
  memo.Type(GetParam().position, GetParam().removed, GetParam().typed);
  EXPECT_EQ(memo.Held(), GetParam().heldAfter);
  EXPECT_EQ(memo.Widget(), GetParam().shownAfter);
  EXPECT_EQ(Shown(memo.Layout(), memo.Held()), memo.Widget());
}

// A typed break of either kind is held as CR LF. BreakBeyondCapacity refuses it because it needs
// two bytes and only one is left. In LoneBreaksMeeting, removing X would join CR and LF into one
// break, so the CR is paired instead, keeping two break units.
INSTANTIATE_TEST_SUITE_P(
    Typing, ShownTextEdits,
    testing::Values(
        EditCase{"Character", "ab\r\n", 1, 0, u"x", "axb\r\n", u"axb\u2028"},
        EditCase{"CodePageCharacters", "", 0, 0, u"\u00E9\u20AC", "\xE9\x80", u"\u00E9\u20AC"},
        EditCase{"CharacterTheCodePageLacks", "", 0, 0, u"\u0142", "?", u"?"},
        EditCase{"CharacterBeyondSixteenBits", "", 0, 0, u"a\U0001F600b", "a?b", u"a?b"},
        EditCase{"LoneHalfOfAPair", "", 0, 0, u"\xD800", "?", u"?"},
        EditCase{"ParagraphBreak", "ab", 1, 0, u"\u2029", "a\r\nb", u"a\u2029b"},
        EditCase{"LineBreak", "ab", 1, 0, u"\u2028", "a\r\nb", u"a\u2028b"},
        EditCase{"DeletedPair", "a\r\nb", 1, 1, u"", "ab", u"ab"},
        EditCase{"DeletedLoneBreak", "a\nb", 1, 1, u"", "ab", u"ab"},
        EditCase{"ReplacedSelection", "one\r\ntwo", 1, 5, u"X", "oXo", u"oXo"},
        EditCase{"BeyondCapacity", "0123456789", 10, 0, u"abc", "0123456789ab", u"0123456789ab"},
        EditCase{"BreakBeyondCapacity", "0123456789a", 11, 0, u"\u2029", "0123456789a",
                 u"0123456789a"},
        EditCase{"LoneBreaksMeeting", "a\rX\nb", 2, 1, u"", "a\r\n\nb", u"a\u2028\u2028b"},
        EditCase{"LoneBreaksMeetingAtAParagraphStart", "\rX\n", 1, 1, u"", "\r\n\n",
                 u"\u2028\u2028"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownText, DeletingASoftEndTakesNoByte) {
  const std::string line(kParagraphUnits + 5, 'x');
  EditedMemo memo(line);
  ASSERT_EQ(memo.Widget()[kParagraphUnits], u'\u2029');
  // Removing the soft end alone changes no byte.
  memo.Type(kParagraphUnits, 1, u"");
  EXPECT_EQ(memo.Held(), line);
  // Two units go but only one byte, so one x becomes y and the length stays kParagraphUnits + 5.
  memo.Type(kParagraphUnits - 1, 2, u"y");
  EXPECT_EQ(memo.Held(), std::string(kParagraphUnits - 1, 'x') + "y" + std::string(4, 'x'));
}

TEST(ShownText, CutsALongPastedLine) {
  EditedMemo memo("ab");
  // All the pasted bytes are held, while the widget shows a soft end after kParagraphUnits of
  // them.
  memo.Type(1, 0, std::u16string(2 * kParagraphUnits, u'p'));
  EXPECT_EQ(memo.Held(), std::string("a") + std::string(2 * kParagraphUnits, 'p') + "b");
  EXPECT_EQ(memo.Widget(), std::u16string(u"a") + std::u16string(kParagraphUnits, u'p') +
                               u'\u2029' + std::u16string(kParagraphUnits, u'p') + u"b");
  EXPECT_TRUE(memo.Layout().EndsSoftly(0));
}

// The bytes a unit typed stands for in the held text, by the rules the memo keeps.
std::string TypedBytes(char16_t unit) {
  // Both break units are held as CR LF, and a unit with no code-page byte as '?'.
  if (unit == u'\u2028' || unit == u'\u2029') return "\r\n";
  return std::string(1, static_cast<char>(UnicodeToCp1252(unit).value_or('?')));
}

// Random edits anywhere, of every size, on random texts: after each one the held text is what
// the units shown stand for, the widget shows what the layout writes, and soft ends stand for
// no byte.
TEST(ShownText, KeepsTheHeldTextWhatTheWidgetShowsThroughRandomEdits) {
  std::mt19937 random(11);
  const std::vector<std::u16string> typings = {u"x",
                                               u"\u2029",
                                               u"\u2028",
                                               u"ab\u2029cd",
                                               u"\u00E9",
                                               u"",
                                               std::u16string(5000, u'y'),
                                               u"\u2029\u2029"};
  for (int round = 0; round < 20; ++round) {
    ShownText reference;
    EditedMemo memo(RandomText(random));
    reference.Layout(memo.Held());
    // The model keeps one byte string per shown unit, edited at the same unit positions as the
    // widget.
    std::vector<std::string> bytes = BytesOfUnits(reference, memo.Held());
    for (int step = 0; step < 25; ++step) {
      const std::size_t length = memo.Widget().size();
      const std::size_t position = std::uniform_int_distribution<std::size_t>(0, length)(random);
      // Every fifth step may remove up to 9000 units, the others up to 3, never past the end.
      const std::size_t most = std::min<std::size_t>(length - position, step % 5 == 0 ? 9000 : 3);
      const std::size_t removed = std::uniform_int_distribution<std::size_t>(0, most)(random);
      const std::u16string& typed =
          typings[std::uniform_int_distribution<std::size_t>(0, typings.size() - 1)(random)];
      memo.Type(position, removed, typed);

      std::vector<std::string> typedBytes;
      for (const char16_t unit : typed) typedBytes.push_back(TypedBytes(unit));
      // The model expects the 5000-unit run to get a soft end after kParagraphUnits units, an
      // entry of no bytes.
      if (typed.size() == 5000) typedBytes.insert(typedBytes.begin() + kParagraphUnits, "");
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                  bytes.begin() + static_cast<std::ptrdiff_t>(position + removed));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), typedBytes.begin(),
                   typedBytes.end());
      // A lone CR meeting a lone LF would make one break of two: the CR becomes a pair.
      std::string expected;
      for (const std::string& unitBytes : bytes) {
        // For example, {"a", "\r", "\n", "b"} gives "a\r\n\nb".
        if (!expected.empty() && expected.back() == '\r' && unitBytes == "\n") expected += '\n';
        expected += unitBytes;
      }
      ASSERT_EQ(memo.Held(), expected) << "round " << round << " step " << step;
      ASSERT_EQ(memo.Widget().size(), bytes.size());
      ASSERT_EQ(Shown(memo.Layout(), memo.Held()), memo.Widget());
      // The model is taken again from the new layout, so soft ends the edit moved count in the
      // next step.
      bytes = BytesOfUnits(memo.Layout(), memo.Held());
    }
  }
}

}  // namespace

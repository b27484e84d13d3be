/*
 * Checks how TStringList splits text. SetText breaks it into lines at CR, LF or CRLF and stops at
 * the first NUL. SetCommaText breaks it into items at commas, at bytes up to code 32, or both, and
 * handles double-quoted items. Contents, LinesOf and ItemsOf turn a list into a vector, so each
 * case compares a whole result at once. Text joins lines again with CRLF. Of the file loaders,
 * LoadFromFile must replace the list with the file's lines. LoadCommaTextFromFile must give what
 * SetCommaText gives on those lines joined again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/core/Exceptions.h"
#include "classlib/core/TStringList.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Strings = std::vector<std::string>;

// Reads every string by index from 0 to Count() - 1, so an empty list gives an empty vector.
Strings Contents(const TStringList& list) {
  Strings strings;
  for (int i = 0; i < list.Count(); ++i) strings.emplace_back(list.Strings(i));
  return strings;
}

Strings LinesOf(const std::string& text) {
  TStringList list;
  list.SetText(text);
  return Contents(list);
}

Strings ItemsOf(const std::string& text) {
  TStringList list;
  list.SetCommaText(text);
  return Contents(list);
}

TEST(TStringListLines, BreakAtEveryKindOfLineEnd) {
  const Strings ab = {"a", "b"};
  EXPECT_EQ(LinesOf("a\r\nb"), ab);
  EXPECT_EQ(LinesOf("a\nb"), ab);
  EXPECT_EQ(LinesOf("a\rb"), ab);
  // A break at the very end adds no empty last line.
  EXPECT_EQ(LinesOf("a\r\nb\r\n"), ab);
  // LF then CR is two breaks rather than one pair, so an empty line lies between a and b; CR CR LF
  // is likewise a lone CR followed by a CRLF pair.
  EXPECT_EQ(LinesOf("a\n\rb"), (Strings{"a", "", "b"}));
  EXPECT_EQ(LinesOf("a\r\r\nb"), (Strings{"a", "", "b"}));
}

TEST(TStringListLines, KeepEmptyLinesBlanksAndOtherBytes) {
  // Three CRLF pairs give three empty lines, while an empty text gives none at all.
  EXPECT_EQ(LinesOf("\r\n\r\n\r\n"), (Strings{"", "", ""}));
  EXPECT_EQ(LinesOf(""), Strings{});
  // Blanks at either end of a line are kept as they are, not trimmed.
  EXPECT_EQ(LinesOf(" \t x \n"), Strings{" \t x "});
  EXPECT_EQ(LinesOf("\xEF\xBB\xBFhello"), Strings{"\xEF\xBB\xBFhello"});
}

TEST(TStringListLines, EndAtTheFirstNul) {
  // The 11-byte string holds a NUL right after the first CRLF; everything from it on is dropped,
  // so only "one" remains, and a text that starts with NUL gives no lines.
  EXPECT_EQ(LinesOf(std::string("one\r\n\0two\r\n", 11)), Strings{"one"});
  EXPECT_EQ(LinesOf(std::string("\0x", 2)), Strings{});
}

TEST(TStringListLines, JoinWithAPairAfterEveryLine) {
  TStringList list;
  list.SetText("a\nb");
  // Every line, the last one included, is followed by CRLF; an empty list gives an empty text.
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");
  list.SetText("");
  EXPECT_EQ(list.Text(), "");
}

TEST(TStringListItems, AreSeparatedByCommasWhiteSpaceOrBoth) {
  const Strings nine = {"1", "1", "1", "1", "0", "1", "1", "1", "1"};
  EXPECT_EQ(ItemsOf("1 1 1\r\n1 0 1\r\n1 1 1\r\n"), nine);
  EXPECT_EQ(ItemsOf("1,1,1,1,0,1,1,1,1"), nine);
  EXPECT_EQ(ItemsOf("1, 1 ,1 , 1,0,1,1,1,1"), nine);
  EXPECT_EQ(ItemsOf("1,\r\n1,\r\n1,\r\n1,0,1,1,1,1,\r\n"), nine);
  // Bytes 1 and 31, tab, vertical tab and form feed all part items just as a blank does.
  EXPECT_EQ(ItemsOf("\x01\x1F 1\t1\v1\f1 0 1 1 1 1 "), nine);  // every code up to 32
  // A text of nothing but separators holds no items.
  EXPECT_EQ(ItemsOf("  \r\n \r\n"), Strings{});
  EXPECT_EQ(ItemsOf("1\xA0"
                    "2"),
            Strings{"1\xA0"
                    "2"});  // code 160 is no blank
}

TEST(TStringListItems, CommasWithNothingBetweenEncloseAnEmptyItem) {
  EXPECT_EQ(ItemsOf(",1"), (Strings{"", "1"}));
  EXPECT_EQ(ItemsOf("1,,2"), (Strings{"1", "", "2"}));
  // Blanks around a comma merge with it, so comma, blank, comma still encloses exactly one empty
  // item.
  EXPECT_EQ(ItemsOf("1, ,2"), (Strings{"1", "", "2"}));
  EXPECT_EQ(ItemsOf("1,\r\n,2"), (Strings{"1", "", "2"}));
  // A trailing comma adds no empty item, though a leading one does.
  EXPECT_EQ(ItemsOf("1,"), Strings{"1"});
}

TEST(TStringListItems, QuotedItemsRunToTheNextLoneQuote) {
  EXPECT_EQ(ItemsOf("\"5\" \"6\",7"), (Strings{"5", "6", "7"}));
  EXPECT_EQ(ItemsOf("\"a b\",c"), (Strings{"a b", "c"}));
  // Inside quotes a doubled quote stands for one quote character.
  EXPECT_EQ(ItemsOf("\"say \"\"hi\"\"\""), Strings{"say \"hi\""});
  EXPECT_EQ(ItemsOf("\"\""), Strings{""});
  // The closing quote ends the item even with no separator after it, so x starts a new item.
  EXPECT_EQ(ItemsOf("\"5\"x"), (Strings{"5", "x"}));
  EXPECT_EQ(ItemsOf("a\"b"), Strings{"a\"b"});  // a quote inside a bare item is plain
}

// Items of one character with a single blank after them, as maze files hold them, and every
// way the text around them can differ.
TEST(TStringListItems, OfOneCharacterTakeTheSameSeparatorsAsAnyOther) {
  EXPECT_EQ(ItemsOf("1 2"), (Strings{"1", "2"}));
  EXPECT_EQ(ItemsOf("1 ,2 3"), (Strings{"1", "2", "3"}));
  EXPECT_EQ(ItemsOf("1 , ,2"), (Strings{"1", "", "2"}));
  EXPECT_EQ(ItemsOf("1  2 \"3 4\" 5"), (Strings{"1", "2", "3 4", "5"}));
  EXPECT_EQ(ItemsOf("1 \"2\"\"\" x"), (Strings{"1", "2\"", "x"}));
  EXPECT_EQ(ItemsOf("1\n2\t3\x01"
                    "4 a\"b c"),
            (Strings{"1", "2", "3", "4", "a\"b", "c"}));
  EXPECT_EQ(ItemsOf(", 1"), (Strings{"", "1"}));
}

TEST(TStringListItems, AnUnclosedQuoteTakesTheRestLessItsLastCharacter) {
  // The quote before 5 never closes, so the item runs to the end of the text less its final byte:
  // of "5 6\r\n" only the LF is lost. A lone quote gives one empty item.
  EXPECT_EQ(ItemsOf("1 \"5 6\r\n"), (Strings{"1", "5 6\r"}));
  EXPECT_EQ(ItemsOf("\""), Strings{""});
}

TEST(TStringList, RefusesAnIndexOutsideTheList) {
  TStringList list;
  list.Add("only");
  EXPECT_EQ(list.Strings(0), "only");
  // One past the end and -1 must both raise EStringListError, with the index in its message.
  for (const int index : {1, -1}) {
    try {
      list.Strings(index);
      // Reached only when Strings returned instead of throwing.
      ADD_FAILURE() << index;
    } catch (const EStringListError& error) {
      EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST(TStringList, LoadsAFileAsLines) {
  ScratchDirectory dir;
  TStringList list;
  // This entry must be gone after loading, so loading replaces the list rather than appending to
  // it.
  list.Add("replaced");
  list.LoadFromFile(dir.Write("lines", "x\ny\r\n"));
  EXPECT_EQ(Contents(list), (Strings{"x", "y"}));
  EXPECT_THROW(list.LoadFromFile((dir.Path() / "missing").string()), EFOpenError);
}

TEST(TStringList, LoadsAFilesItemsAsItsLinesJoinedAgain) {
  ScratchDirectory dir;
  // The contents mix separators, trailing commas, quotes across line breaks, an unclosed quote and
  // NULs inside and after items, so that splitting into lines and into items both matter.
  for (const std::string& content :
       {std::string("1 0\n0,1\r\n1\r0"), std::string("1,\n,2\r\n\n\r3,"),
        std::string("\"a\nb\" \"c\r\"\" d\"\r\n"), std::string("1 \"2\r3"),
        std::string("5 6\0 7", 6), std::string("\"5\0\"", 4), std::string(" \r\n\t\n")}) {
    const std::string file = dir.Write("items", content);
    TStringList byLines;
    byLines.LoadFromFile(file);
    TStringList joined;
    // The expected items: the file read as lines, joined with CRLF, then split as comma text.
    joined.SetCommaText(byLines.Text());
    TStringList items;
    items.Add("replaced");
    items.LoadCommaTextFromFile(file);
    EXPECT_EQ(Contents(items), Contents(joined)) << testing::PrintToString(content);
  }
  TStringList list;
  EXPECT_THROW(list.LoadCommaTextFromFile((dir.Path() / "missing").string()), EFOpenError);
}

}  // namespace

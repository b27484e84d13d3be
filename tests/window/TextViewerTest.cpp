/*
 * Tests the viewer's button. Each file's lines come back in Memo1 ending in CR LF pairs, whatever
 * break the file used. A NUL ends the text, and bytes show through the code page. A file that
 * cannot be opened raises one error box and leaves the boxes as they were.
 */
#include "MainWindowFixture.h"

namespace {

struct ViewerCase {
  const char* name;
  std::string file;
  std::string shown;
};

void PrintTo(const ViewerCase& c, std::ostream* out) { *out << c.name; }

class TextViewerCases : public TextViewer, public testing::WithParamInterface<ViewerCase> {};

// Each case's file goes through View, and Memo1 must hold the expected text with no error box
// raised.
TEST_P(TextViewerCases, ShowsTheFilesLinesEachWithAPair) {
  View(GetParam().file);
  EXPECT_EQ(Form1->Memo1->Text(), GetParam().shown);
  EXPECT_TRUE(errorBoxes.empty());
}

// LF then CR counts as two breaks, giving an empty line between a and b; each test is named after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Files, TextViewerCases,
    testing::Values(ViewerCase{"PairBreak", "a\r\nb", "a\r\nb\r\n"},
                    ViewerCase{"LoneLineFeed", "a\nb", "a\r\nb\r\n"},
                    ViewerCase{"LoneCarriageReturn", "a\rb", "a\r\nb\r\n"},
                    ViewerCase{"LineFeedThenCarriageReturn", "a\n\rb", "a\r\n\r\nb\r\n"},
                    ViewerCase{"ThreeEmptyLines", "\r\n\r\n\r\n", "\r\n\r\n\r\n"},
                    ViewerCase{"EmptyFile", "", ""},
                    ViewerCase{"NulEndsTheText", std::string("one\r\n\0two", 9), "one\r\n"},
                    ViewerCase{"ByteOrderMarkIsThreeCharacters", "\xEF\xBB\xBFx",
                               "\xEF\xBB\xBFx\r\n"},
                    ViewerCase{"BlanksAndTabsStay", " \ta \n", " \ta \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// 0x80 shows as the euro sign, and the three byte-order bytes show as three separate characters:
// the widget reads bytes one by one through code page 1252.
TEST_F(TextViewer, ShowsCodePageCharactersInTheWidget) {
  View("\xEF\xBB\xBFx \x80");
  LetWidgetsCatchUp();
  EXPECT_EQ(ShownIn(*Form1->Memo1), "\u00EF\u00BB\u00BFx \u20AC\n");
}

// The message names the path and ends with a full stop, while Memo1, Memo2 and Memo4 keep their
// texts.
TEST_F(TextViewer, LeavesEveryBoxAsItWasWhenTheFileCannotBeOpened) {
  View("kept\n");
  Form1->Edit1->SetText((dir.Path() / "missing").string());
  Form1->Button1->Click();
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Cannot open file " +
                                                   (dir.Path() / "missing").string() + "."});
  EXPECT_EQ(Form1->Memo1->Text(), "kept\r\n");
  EXPECT_EQ(Form1->Memo2->Text(), "Memo2\r\n");
  EXPECT_EQ(Form1->Memo4->Text(), "Memo4\r\n");
}

// With no name typed, Edit1's design-time text is itself the file name, looked up in the current
// directory.
TEST_F(TextViewer, LooksForADesignTimeNameInTheCurrentDirectory) {
  const CurrentDirectory inScratch(dir.Path());
  Form1->Button1->Click();
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Cannot open file Edit1."});
  dir.Write("Edit1", "found");
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Memo1->Text(), "found\r\n");
}

// An empty name gives the message with nothing after "file " and no full stop.
TEST_F(TextViewer, ShowsAnEmptyNameWithoutAFullStop) {
  Form1->Edit1->SetText("");
  Form1->Button1->Click();
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Cannot open file "});
}

}  // namespace

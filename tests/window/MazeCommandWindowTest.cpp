/*
 * Drives the maze command through MazePress, which writes the maze text to a scratch file, fills
 * the file name and the row and column counts, and clicks Button2. The tests read the three memos
 * the command writes and the error boxes the fixture records, including what a run leaves written
 * when it stops partway.
 */
#include "MainWindowFixture.h"

namespace {

TEST_F(MazePress, FillsTheEchoesAndTheReport) {
  Press("1 1 1 1\n1 0 0 1\n1 1 0 0\n", "3", "4");
  EXPECT_TRUE(errorBoxes.empty());
  EXPECT_EQ(Form1->Memo2->Text(), "1111\r\n1001\r\n1100\r\n");
  EXPECT_EQ(Form1->Memo3->Text(), "0000\r\n0000\r\n0000\r\n");
  EXPECT_EQ(Form1->Memo4->Text(), "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n");
  EXPECT_EQ(Form1->Memo1->Text(), "Memo1\r\n");
  EXPECT_EQ(Form1->Edit2->Text(), "3");

  LetWidgetsCatchUp();
  EXPECT_EQ(ShownIn(*Form1->Memo2), "1111\n1001\n1100\n");
  EXPECT_EQ(ShownIn(*Form1->Memo4), "top=1\n0:1,1,3\n\n1:1,2,4\n\n\n");
}

TEST_F(MazePress, FailsWithTheFileErrorForTheDesignTimeTexts) {
  // Without Press, Edit1 still holds its design text, so the command looks for a file named Edit1
  // in the scratch directory made current here.
  const CurrentDirectory inScratch(dir.Path());
  Form1->Button2->Click();
  ASSERT_EQ(errorBoxes.size(), 1u);
  EXPECT_EQ(errorBoxes[0].title, application.Title());
  EXPECT_EQ(errorBoxes[0].text, "Cannot open file Edit1.");
  EXPECT_EQ(Form1->Memo2->Text(), "");
  EXPECT_EQ(Form1->Memo3->Text(), "");
  EXPECT_EQ(Form1->Memo4->Text(), "Memo4\r\n");
}

TEST_F(MazePress, KeepsWhatTheRunWroteBeforeItsError) {
  // Eight numbers for a 3 by 3 grid: Memo2 gets 111, 101 and 11 before reading a ninth number
  // fails at index 8.
  Press("1 1 1 1 0 1 1 1", "3", "3");
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"List index out of bounds (8)"});
  EXPECT_EQ(Form1->Memo2->Text(), "111\r\n101\r\n11");
  EXPECT_EQ(Form1->Memo3->Text(), "");
  EXPECT_EQ(Form1->Memo4->Text(), "Memo4\r\n");
}

TEST_F(MazePress, ShowsAMemoRefusingItsText) {
  // A capacity of 6 bytes takes "111\r\n1" and refuses the rest.
  Form1->Memo2->SetMaxLength(6);
  Press("1 1 1 1 0 1 1 1 1", "3", "3");
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Text exceeds memo capacity."});
  EXPECT_EQ(Form1->Memo2->Text(), "111\r\n1");
}

TEST_F(MazePress, WorksAgainAfterAnError) {
  Press("x", "1", "1");
  Press("0 0\n0 0\n", "2", "2");
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"'x' is not a valid integer value."});
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
}

}  // namespace

#include <QApplication>
#include <QTest>
#include <fstream>
#include <string>

#include "MainWindowFixture.h"
#include "classlib/forms/qt/Widgets.h"
#include "tests/support/LimitedChild.h"

namespace {

// The program's resident memory in kilobytes.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// A thousand presses of each button, successes and failures taking turns, must leave memory
// where it was and every box as the last press left it. (Leaks themselves are the leak
// checker's to find; its quarantine of freed memory makes resident memory grow under the
// address checker, so the flatness is judged only without it.)
TEST_F(MainWindow, AThousandPressesOfEachButtonLeaveMemoryFlat) {
  int boxes = 0;
  application.SetErrorBoxPresenter([&](const ErrorBox&) { ++boxes; });
  const std::string maze = dir.Write("maze.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
  const std::string shortMaze = dir.Write("short.txt", "0 0 0");
  const std::string text = dir.Write("text.txt", "first\nsecond\n");
  const std::string missing = (dir.Path() / "missing").string();
  const auto pressBoth = [&](int round) {
    const bool fail = round % 2 == 1;
    Form1->Edit1->SetText(fail ? missing : text);
    Form1->Button1->Click();
    Form1->Edit1->SetText(fail ? shortMaze : maze);
    Form1->Edit2->SetText(round % 3 == 0 ? "3" : "2");
    Form1->Edit3->SetText(round % 3 == 0 ? "4" : "2");
    Form1->Button2->Click();
    LetWidgetsCatchUp();
  };

  constexpr int kWarmUp = 100;
  constexpr int kPresses = 1000;
  for (int round = 0; round < kWarmUp; ++round) pressBoth(round);
  const long before = ResidentKilobytes();
  for (int round = kWarmUp; round < kPresses; ++round) pressBoth(round);
  const long grown = ResidentKilobytes() - before;

  EXPECT_EQ(boxes, kPresses);  // one of the two presses of every odd round fails
  // The last round (999) failed in both commands: the viewer kept what the round before
  // showed, and the maze command got as far as its items went.
  EXPECT_EQ(Form1->Memo1->Text(), "first\r\nsecond\r\n");
  EXPECT_EQ(Form1->Memo2->Text(), "000");
  EXPECT_EQ(Form1->Memo3->Text(), "");
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
  if (!UnderAddressSanitizer()) {
    EXPECT_LT(grown, 2048) << "resident memory grew by " << grown << " KB";
  }
}

}  // namespace

// Runs the main window with little memory to spare, as a child of the window tests, and prints
// what each press showed:  out-of-memory-probe LARGE_FILE SMALL_MAZE

#include <QApplication>
#include <iostream>
#include <string>

#include "Unit1.h"
#include "tests/support/LimitedChild.h"

namespace {

// A memo's text with its line breaks written out, on one line.
std::string Shown(const TMemo& memo) {
  std::string shown;
  for (const char c : memo.Text()) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

void PressMaze(const std::string& file, const std::string& rows, const std::string& cols) {
  Form1->Edit1->SetText(file);
  Form1->Edit2->SetText(rows);
  Form1->Edit3->SetText(cols);
  Form1->Button2->Click();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  TApplication application;
  application.SetErrorBoxPresenter(
      [](const ErrorBox& box) { std::cout << "box: " << box.text << '\n'; });
  application.CreateForm(Form1);
  const std::string largeFile = argv[1];
  const std::string smallMaze = argv[2];

  if (!LimitAddressSpaceGrowth(std::size_t{48} << 20)) return 2;

  Form1->Edit1->SetText(largeFile);
  Form1->Button1->Click();
  std::cout << "memo1: " << Shown(*Form1->Memo1) << '\n';

  PressMaze(smallMaze, "10000", "10000");  // a grid of 400 MB
  std::cout << "memo2: " << Shown(*Form1->Memo2) << '\n'
            << "memo3: " << Shown(*Form1->Memo3) << '\n'
            << "memo4: " << Shown(*Form1->Memo4) << '\n';

  PressMaze(smallMaze, "3", "4");
  std::cout << "memo4: " << Shown(*Form1->Memo4) << '\n';
  return 0;
}

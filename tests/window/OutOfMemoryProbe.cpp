// Runs the main window with little memory to spare, as a child of the window tests, and prints
// what each press showed:
//   out-of-memory-probe press LARGE_FILE SMALL_MAZE    a file and a grid that do not fit
//   out-of-memory-probe show FILE SMALL_FILE           a file that fits, but not on the screen

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <iostream>
#include <string>

#include "Unit1.h"
#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"
#include "tests/support/LimitedChild.h"

namespace {

// A text with its line breaks written out, on one line; a long one is cut short.
std::string OnOneLine(const std::string& text) {
  std::string shown;
  for (const char c : text.substr(0, 40)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  if (text.size() > 40) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

std::string Shown(const TMemo& memo) { return OnOneLine(memo.Text()); }

// What the memo's widget shows, its paragraph and line breaks as CR LF.
std::string OnScreen(TMemo& memo) {
  return OnOneLine(FromDisplayedText(memo.Widget().document()->toRawText()));
}

void PressMaze(const std::string& file, const std::string& rows, const std::string& cols) {
  Form1->Edit1->SetText(file);
  Form1->Edit2->SetText(rows);
  Form1->Edit3->SetText(cols);
  Form1->Button2->Click();
}

void View(const std::string& file) {
  Form1->Edit1->SetText(file);
  Form1->Button1->Click();
  QApplication::processEvents();  // the widget catches up once the command is over
}

// The viewer meets a file it cannot hold, and the maze command a grid it cannot allocate.
void PressBoth(const std::string& largeFile, const std::string& smallMaze) {
  Form1->Edit1->SetText(largeFile);
  Form1->Button1->Click();
  std::cout << "memo1: " << Shown(*Form1->Memo1) << '\n';

  PressMaze(smallMaze, "10000", "10000");  // a grid of 400 MB
  std::cout << "memo2: " << Shown(*Form1->Memo2) << '\n'
            << "memo3: " << Shown(*Form1->Memo3) << '\n'
            << "memo4: " << Shown(*Form1->Memo4) << '\n';

  PressMaze(smallMaze, "3", "4");
  std::cout << "memo4: " << Shown(*Form1->Memo4) << '\n';
}

// The viewer reads a file it can hold but not show; afterwards Memo1 shows what it holds, and
// takes a small file and typing.
void ShowBeyondMemory(const std::string& file, const std::string& smallFile) {
  View(file);
  std::cout << "memo1: " << Shown(*Form1->Memo1) << " | " << OnScreen(*Form1->Memo1) << '\n';
  View(smallFile);
  QPlainTextEdit& widget = Form1->Memo1->Widget();
  widget.moveCursor(QTextCursor::End);
  QInputMethodEvent typing;
  typing.setCommitString(QStringLiteral("typed"));
  QApplication::sendEvent(&widget, &typing);
  std::cout << "memo1: " << Shown(*Form1->Memo1) << " | " << OnScreen(*Form1->Memo1) << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  TApplication application;
  application.SetErrorBoxPresenter(
      [](const ErrorBox& box) { std::cout << "box: " << box.text << '\n'; });
  application.CreateForm(Form1);
  const std::string scenario = argv[1];
  QApplication::processEvents();

  if (!LimitAddressSpaceGrowth(std::size_t{48} << 20)) return 2;
  if (scenario == "press") {
    PressBoth(argv[2], argv[3]);
  } else if (scenario == "show") {
    ShowBeyondMemory(argv[2], argv[3]);
  } else {
    return 2;
  }
  return 0;
}

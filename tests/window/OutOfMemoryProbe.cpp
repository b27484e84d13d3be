// Runs the main window with little memory to spare, as a child of the window tests, and prints
// what each press or edit showed:
//   out-of-memory-probe press LARGE_FILE SMALL_MAZE    a file and a grid that do not fit
//   out-of-memory-probe edit FILE                      a file that fits, then edits that do not

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <iostream>
#include <string>
#include <string_view>

#include "Unit1.h"
#include "classlib/forms/qt/Widgets.h"
#include "tests/support/LimitedChild.h"

namespace {

// A text with its line breaks written out, on one line; a long one is cut short.
std::string OnOneLine(std::string_view text) {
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

// A large memo's text without a copy of it: its size, and how it starts and ends.
std::string Summary(TMemo& memo) {
  const std::string_view text = memo.Widget().View().Text();
  return std::to_string(text.size()) + " bytes, " + OnOneLine(text.substr(0, 8)) + " ... " +
         OnOneLine(text.substr(text.size() - std::min<std::size_t>(text.size(), 8)));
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

// Edits of a large text that find no memory: copying it all, pasting a text larger still. Each
// shows the error and leaves the memo and the clipboard as they were; typing, deleting it all
// and undoing that still work.
void EditBeyondMemory() {
  MemoWidget& memo = Form1->Memo1->Widget();
  memo.setFocus();
  const auto key = [&](QKeySequence::StandardKey standard) {
    const QKeyCombination combination = QKeySequence::keyBindings(standard).front()[0];
    QTest::keyClick(&memo, combination.key(), combination.keyboardModifiers());
  };
  const auto report = [&] {
    std::cout << "memo1: " << Summary(*Form1->Memo1) << ", clipboard "
              << QGuiApplication::clipboard()->text().size() << '\n';
  };
  key(QKeySequence::SelectAll);
  key(QKeySequence::Copy);
  report();
  key(QKeySequence::Paste);
  report();
  // The same text dragged in from another program and dropped.
  const QPointF at = memo.TextOrigin();
  const QMimeData& dragged = *QGuiApplication::clipboard()->mimeData();
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&memo, &enter);
  QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&memo, &drop);
  report();
  key(QKeySequence::MoveToEndOfDocument);
  QTest::keyClicks(&memo, "typed");
  report();
  key(QKeySequence::SelectAll);
  QTest::keyClick(&memo, Qt::Key_Delete);
  std::cout << "memo1: " << Form1->Memo1->Text().size() << " bytes\n";
  key(QKeySequence::Undo);
  report();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  TApplication application;
  application.SetErrorBoxPresenter(
      [](const ErrorBox& box) { std::cout << "box: " << box.text << '\n'; });
  application.CreateForm(Form1);
  const std::string scenario = argv[1];
  if (scenario == "edit") {
    // A file that fits, and a clipboard text larger than the memory the edits will find.
    View(argv[2]);
    QGuiApplication::clipboard()->setText(QString(60'000'000, u'c'));
  }
  QApplication::processEvents();

  if (!LimitAddressSpaceGrowth(std::size_t{48} << 20)) return 2;
  if (scenario == "press") {
    PressBoth(argv[2], argv[3]);
  } else if (scenario == "edit") {
    EditBeyondMemory();
  } else {
    return 2;
  }
  return 0;
}

// What the Qt widgets behind the window do: their texts, keys and redraws.

#include <QTest>

#include "MainWindowFixture.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// Counts the paint events a widget gets.
class PaintCount : public QObject {
 public:
  // Installs itself as the widget's event filter on construction, so it sees every event the
  // widget gets.
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets every event, paints included, still reach the widget.
    return false;
  }
};

TEST_F(MazePress, RedrawsEachMemoOnceAfterTheCommand) {
  ShowAndActivate();
  LetWidgetsCatchUp();
  const PaintCount memo2(Form1->Memo2->Widget());
  Press("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "4", "4");
  // The command itself paints nothing; the single redraw comes once pending events are processed.
  EXPECT_EQ(memo2.paints, 0);
  LetWidgetsCatchUp();
  EXPECT_EQ(memo2.paints, 1);
}

TEST_F(MazePress, RunsFromEnterOnItsButtonButNotFromEnterInAnEdit) {
  ShowAndActivate();
  Form1->Edit1->SetText(dir.Write("maze.txt", "0 0\n0 0\n"));
  Form1->Edit2->SetText("2");
  Form1->Edit3->SetText("2");
  // Return in Edit3 does not press Button2, so Memo4 keeps its design-time text.
  QTest::keyClick(&Form1->Edit3->Widget(), Qt::Key_Return);
  EXPECT_EQ(Form1->Memo4->Text(), "Memo4\r\n");
  Form1->Button2->Widget().setFocus();
  QTest::keyClick(&Form1->Button2->Widget(), Qt::Key_Return);
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
}

TEST_F(MazePress, ViewerRunsFromEnterOnButton1) {
  ShowAndActivate();
  Form1->Edit1->SetText(dir.Write("text.txt", "hello"));
  // Enter in Edit1 leaves Memo1 alone; only Enter on the focused Button1 runs the viewer.
  QTest::keyClick(&Form1->Edit1->Widget(), Qt::Key_Enter);
  EXPECT_EQ(Form1->Memo1->Text(), "Memo1\r\n");
  Form1->Button1->Widget().setFocus();
  QTest::keyClick(&Form1->Button1->Widget(), Qt::Key_Enter);
  EXPECT_EQ(Form1->Memo1->Text(), "hello\r\n");
}

TEST_F(TextViewer, LeavesMemo1UntouchedWhenTheFileIsUnchanged) {
  View("first\nsecond\n");
  LetWidgetsCatchUp();
  MemoView& memo = Form1->Memo1->Widget().View();
  // After the caret is put at 3, a second press with the same file must leave it there.
  memo.Select({3, 3});
  Form1->Button1->Click();
  LetWidgetsCatchUp();
  EXPECT_EQ(memo.Selected().cursor, 3u);
}

TEST_F(TextViewer, ReplacesWhatTheUserTypedOnTheNextPress) {
  View("file text");
  LetWidgetsCatchUp();  // the user types into the text once it shows
  QTest::keyClicks(&Form1->Memo1->Widget(), "typed");
  ASSERT_NE(Form1->Memo1->Text(), "file text\r\n");
  // The press loads the file again and drops the typed text.
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Memo1->Text(), "file text\r\n");
}

}  // namespace

// What the Qt widgets behind the window do: their texts, keys and redraws, and the system's
// error box as Qt makes it.

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "classlib/core/Exceptions.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// Counts the paint events a widget gets.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(MazePress, RedrawsEachMemoOnceAfterTheCommand) {
  ShowAndActivate();
  LetWidgetsCatchUp();
  const PaintCount memo2(Form1->Memo2->Widget());
  Press("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "4", "4");
  EXPECT_EQ(memo2.paints, 0);
  LetWidgetsCatchUp();
  EXPECT_EQ(memo2.paints, 1);
}

TEST_F(MazePress, RunsFromEnterOnItsButtonButNotFromEnterInAnEdit) {
  ShowAndActivate();
  Form1->Edit1->SetText(dir.Write("maze.txt", "0 0\n0 0\n"));
  Form1->Edit2->SetText("2");
  Form1->Edit3->SetText("2");
  QTest::keyClick(&Form1->Edit3->Widget(), Qt::Key_Return);
  EXPECT_EQ(Form1->Memo4->Text(), "Memo4\r\n");
  Form1->Button2->Widget().setFocus();
  QTest::keyClick(&Form1->Button2->Widget(), Qt::Key_Return);
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
}

TEST_F(MazePress, ViewerRunsFromEnterOnButton1) {
  ShowAndActivate();
  Form1->Edit1->SetText(dir.Write("text.txt", "hello"));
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
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Memo1->Text(), "file text\r\n");
}

// The system's own box: looked at and closed from a timer, as a user would close it.
TEST_F(MainWindow, SystemErrorBoxHasTheErrorIconOneButtonAndGivesTheFocusBack) {
  application.SetErrorBoxPresenter(ShowModalErrorBox);
  ShowAndActivate();
  Form1->Edit2->Widget().setFocus();
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->buttons().size();
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->button(QMessageBox::Ok)->click();
  });
  application.HandleEvent([] { throw EFOpenError("Cannot open file caf\xE9"); });
  EXPECT_EQ(title, QString::fromStdString(application.Title()));
  EXPECT_EQ(text, QString::fromUtf8("Cannot open file caf\u00E9."));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1->Window()));
  EXPECT_EQ(QApplication::focusWidget(), &Form1->Edit2->Widget());
}

// What the system's box showed: its title as the window system got it, its message as a
// screen reader reads it from the label, that is as the label renders it (less the invisible
// break opportunities, which a reader passes over), and whether the label is wide enough for
// its widest unbreakable piece.
struct ShownBox {
  QString title;
  QString message;
  bool fits = false;
};

ShownBox ShowSystemBox(const ErrorBox& box) {
  ShownBox shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown.title = dialog->windowHandle()->title();
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    shown.message = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    shown.message.remove(QChar(0x200B));
    shown.fits = label->minimumSizeHint().width() <= label->width();
    dialog->button(QMessageBox::Ok)->click();
  });
  ShowModalErrorBox(box);
  return shown;
}

// Messages carry what the user typed and what files hold: none of it is markup.
TEST_F(MainWindow, SystemErrorBoxShowsItsTextAndTitleAsTheyStand) {
  const std::string longName(5000, 'n');
  const std::vector<std::string> messages = {
      "'<b>7</b>' is not a valid integer value.", "Cannot open file <img src=x>.",
      "Cannot open file <h1>notes</h1>.txt.",     "Cannot open file a &amp; b &lt;c&gt; &&d &#65;.",
      "Cannot open file " + longName + ".",
  };
  for (const std::string& message : messages) {
    const ShownBox shown = ShowSystemBox({"maze", message});
    EXPECT_EQ(shown.message.toStdString(), message);
    EXPECT_TRUE(shown.fits) << message.substr(0, 40);
  }
  EXPECT_EQ(ShowSystemBox({"<i>maze</i> [*]", "x"}).title.toStdString(), "<i>maze</i> [*]");
}

}  // namespace

/*
 * Checks the main window as the fixture creates it: each control's place, shown text, font size
 * and accessible name, then the window's bounds, caption and accessible role, the tab order, how
 * entering an edit or a memo treats its text, and scrolling when the window is made smaller than
 * its controls. kControls drives both the parameterized suite and the focus tests, because its
 * order is also the tab order they walk. Tests that need real focus, frame geometry or scroll bars
 * call ShowAndActivate first, and tests that resize the window call LetWidgetsCatchUp before they
 * read positions or scroll bars.
 */
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "MemoRowsQt.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// One row of the control table: the name that ends the test's name and must be the accessible
// name, a function that reaches the widget, and the widget's expected geometry and shown text.
struct ControlCase {
  const char* name;
  // A function rather than a stored pointer, because kControls is built before any fixture has
  // created Form1; each call reads the current Form1.
  QWidget* (*widget)();
  QRect geometry;
  QString text;
};

// Lets gtest print a failing case as its control name instead of dumping the struct's bytes.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

// Reads what a control displays: a memo's rows through ShownRows, an edit's text, and otherwise a
// button's label. Callers pass only the memos, edits and buttons listed in kControls.
QString ShownText(QWidget* widget) {
  if (auto* memo = dynamic_cast<MemoWidget*>(widget)) return QString::fromStdString(ShownRows(*memo));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return qobject_cast<QPushButton*>(widget)->text();
}

// In tab order, which is also the order in which the window creates them.
const ControlCase kControls[] = {
    {"Memo1", []() -> QWidget* { return &Form1->Memo1->Widget(); }, {8, 16, 185, 89}, "Memo1\n"},
    {"Memo2", []() -> QWidget* { return &Form1->Memo2->Widget(); }, {200, 16, 185, 89}, "Memo2\n"},
    {"Memo3", []() -> QWidget* { return &Form1->Memo3->Widget(); }, {8, 112, 185, 89}, "Memo3\n"},
    {"Button1",
     []() -> QWidget* { return &Form1->Button1->Widget(); },
     {40, 224, 75, 25},
     "Button1"},
    {"Edit1", []() -> QWidget* { return &Form1->Edit1->Widget(); }, {128, 224, 121, 21}, "Edit1"},
    {"Button2",
     []() -> QWidget* { return &Form1->Button2->Widget(); },
     {40, 264, 75, 25},
     "Button2"},
    {"Edit2", []() -> QWidget* { return &Form1->Edit2->Widget(); }, {136, 264, 121, 21}, "Edit2"},
    {"Edit3", []() -> QWidget* { return &Form1->Edit3->Widget(); }, {264, 264, 121, 21}, "Edit3"},
    {"Memo4", []() -> QWidget* { return &Form1->Memo4->Widget(); }, {200, 112, 185, 89}, "Memo4\n"},
};

// The main window fixture with one ControlCase as its parameter, so each control gets its own test
// instance.
class MainWindowControls : public MainWindow, public testing::WithParamInterface<ControlCase> {};

TEST_P(MainWindowControls, StandAtTheirPlacesWithTheirNames) {
  QWidget* const widget = GetParam().widget();
  EXPECT_EQ(widget->geometry(), GetParam().geometry);
  EXPECT_EQ(ShownText(widget), GetParam().text);
  // Each control must use an 11-pixel font.
  EXPECT_EQ(widget->font().pixelSize(), 11);
}

// A screen reader calls each control by its own name.
TEST_P(MainWindowControls, AreCalledByTheirNamesForScreenReaders) {
  QAccessibleInterface* const accessible =
      QAccessible::queryAccessibleInterface(GetParam().widget());
  // Stops the test before text() is called when Qt finds no accessible interface for the widget.
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().name);
}

// Names each instance by its control, for example
// Layout/MainWindowControls.StandAtTheirPlacesWithTheirNames/Memo1, instead of by index.
INSTANTIATE_TEST_SUITE_P(Layout, MainWindowControls, testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// A memo holds each line followed by a CR LF pair, while kControls expects only "\n" in what the
// memo shows; an edit holds its design text with no break.
TEST_F(MainWindow, HoldsTheDesignTextsWithALineBreakAfterEachMemoLine) {
  EXPECT_EQ(Form1->Memo1->Text(), "Memo1\r\n");
  EXPECT_EQ(Form1->Memo4->Lines().Text(), "Memo4\r\n");
  EXPECT_EQ(Form1->Edit3->Text(), "Edit3");
}

TEST_F(MainWindow, OpensAtItsDesignedBoundsWithItsCaption) {
  ShowAndActivate();
  QWidget& window = Form1->Window();
  // frameGeometry includes the window frame, so these bounds are the outer ones, which need the
  // window shown first.
  EXPECT_EQ(window.frameGeometry(), QRect(172, 146, 544, 375));
  EXPECT_EQ(window.windowTitle(), "Form1");
  EXPECT_FALSE(window.isMaximized());
}

// Qt's role for a program's frame is "Window"; screen readers on Linux hear "frame".
TEST_F(MainWindow, IsAFrameForScreenReaders) {
  QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&Form1->Window());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Window);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Form1");
}

// Starts at Memo1 and presses Tab nine times; step % 9 makes the ninth expectation kControls[0],
// so the Tab from Memo4 must wrap back to Memo1.
TEST_F(MainWindow, GivesTheFocusToMemo1AndTabsThroughEveryControlInOrder) {
  ShowAndActivate();
  ASSERT_EQ(QApplication::focusWidget(), kControls[0].widget());
  for (std::size_t step = 1; step <= std::size(kControls); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const ControlCase& expected = kControls[step % std::size(kControls)];
    EXPECT_EQ(QApplication::focusWidget(), expected.widget()) << "Tab number " << step;
  }
}

TEST_F(MainWindow, SelectsAnEditsWholeTextWhenTabEntersIt) {
  ShowAndActivate();
  // Focus is put on Button1 directly, so the Tab under test is the one that enters Edit1, the
  // control after Button1 in kControls.
  Form1->Button1->Widget().setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&Form1->Button1->Widget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &Form1->Edit1->Widget());
  EXPECT_EQ(Form1->Edit1->Widget().selectedText(), "Edit1");
}

// A memo that Tab or Shift+Tab enters keeps its text unselected: the next key types there, it
// does not replace a whole report.
TEST_F(MainWindow, TypingAfterTabIntoAMemoReplacesNothing) {
  ShowAndActivate();
  Form1->Edit3->Widget().setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&Form1->Edit3->Widget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &Form1->Memo4->Widget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
  EXPECT_EQ(Form1->Memo4->Text(), "xMemo4\r\n");

  Form1->Button1->Widget().setFocus(Qt::OtherFocusReason);
  // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier; from Button1 it goes back to
  // Memo3, the control before Button1 in kControls.
  QTest::keyClick(&Form1->Button1->Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), &Form1->Memo3->Widget());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
  EXPECT_EQ(Form1->Memo3->Text(), "yMemo3\r\n");
}

TEST_F(MainWindow, TabInAMemoMovesOnAndEnterBreaksTheLine) {
  ShowAndActivate();
  MemoWidget& memo = Form1->Memo1->Widget();
  // Ctrl+End puts the cursor after the final CR LF, so Return adds a second break before the typed
  // x.
  QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClick(&memo, Qt::Key_X);
  // é is sent as a key event carrying its text, as a keyboard with that key gives it; the memo
  // holds it as the one byte 0xE9.
  QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_Eacute, QString(u'\u00E9'), Qt::NoModifier);
  EXPECT_EQ(Form1->Memo1->Text(), "Memo1\r\n\r\nx\xE9");
  QTest::keyClick(&memo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Form1->Memo2->Widget());
  // The text is unchanged after Tab, so Tab left the memo instead of being typed into it.
  EXPECT_EQ(Form1->Memo1->Text(), "Memo1\r\n\r\nx\xE9");
}

TEST_F(MainWindow, ScrollsWhenTheClientAreaIsSmallerThanTheControls) {
  ShowAndActivate();
  QScrollArea& window = *qobject_cast<QScrollArea*>(&Form1->Window());
  // 200 by 150 is smaller than the controls' extent, which reaches x 385 (Edit3 at 264 plus 121)
  // and y 289 (Button2 at 264 plus 25), so both scroll bars must appear.
  window.resize(200, 150);
  LetWidgetsCatchUp();
  EXPECT_TRUE(window.horizontalScrollBar()->isVisible());
  EXPECT_TRUE(window.verticalScrollBar()->isVisible());
  // Scrolling moves the view, not the controls: Memo4 keeps its designed geometry inside the
  // scrolled content.
  EXPECT_EQ(Form1->Memo4->Widget().geometry(), QRect(200, 112, 185, 89));
  window.resize(544, 375);
  LetWidgetsCatchUp();
  EXPECT_FALSE(window.verticalScrollBar()->isVisible());
}

// Tab brings each control it enters into view: Qt's scroll area shows where its text cursor is,
// or the middle of a control without one.
TEST_F(MainWindow, TabScrollsTheControlItEntersIntoView) {
  ShowAndActivate();
  QScrollArea& window = *qobject_cast<QScrollArea*>(&Form1->Window());
  // 260 by 200 is smaller than the controls in both directions, so several Tabs need the view to
  // scroll.
  window.resize(260, 200);
  LetWidgetsCatchUp();
  const QWidget& viewport = *window.viewport();
  for (std::size_t step = 1; step <= std::size(kControls); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    LetWidgetsCatchUp();
    const QWidget& control = *kControls[step % std::size(kControls)].widget();
    ASSERT_EQ(QApplication::focusWidget(), &control);
    // The cursor rectangle is mapped from the control's coordinates into the viewport's, so the
    // check holds wherever the scroll area has moved the content.
    const QRect cursor = control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect place(control.mapTo(&viewport, cursor.topLeft()), cursor.size());
    EXPECT_TRUE(viewport.rect().contains(place)) << "Tab number " << step;
  }
}

}  // namespace

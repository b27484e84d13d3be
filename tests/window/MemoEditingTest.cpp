#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include "MainWindowFixture.h"
#include "classlib/core/ShownText.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// What the user typed into a memo holds as the memo holds it, and the widget shows what is held.
class MemoEditing : public MainWindow {
 protected:
  MemoEditing() { ShowAndActivate(); }

  void Hold(const std::string& text) {
    memo.SetText(text);
    LetWidgetsCatchUp();
  }

  // Puts the cursor at `position` of the widget, as a click there would.
  void PlaceCursor(int position) {
    QTextCursor cursor = widget.textCursor();
    cursor.setPosition(position);
    widget.setTextCursor(cursor);
  }

  void Type(const QString& text) { QTest::keyClicks(&widget, text); }

  // Text the keyboard cannot give, as an input method gives it.
  void Compose(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
  }

  // The widget's text with each paragraph and line break written as CR LF, for texts without
  // long lines, whose every paragraph ends at a line break.
  std::string WidgetTextWithPairs() const {
    const QString raw = widget.document()->toRawText();
    std::string text;
    for (const QChar c : raw) {
      if (c == QChar(kParagraphSeparator) || c == QChar(kLineSeparator)) {
        text += "\r\n";
      } else {
        text += static_cast<char>(c.unicode() < 0x100 ? c.unicode() : '#');
      }
    }
    return text;
  }

  TMemo& memo = *Form1->Memo1;
  QPlainTextEdit& widget = Form1->Memo1->Widget();
};

// The widget lays out a whole paragraph to show or edit any of it: a long line must not become
// one paragraph, whatever its length, while the memo holds it as it is.
TEST_F(MemoEditing, ShowsALongLineInShortParagraphs) {
  std::string line;
  while (line.size() < 1'000'000) line += "0 1 0000000000";
  Hold(line + "\r\n");
  EXPECT_EQ(memo.Text(), line + "\r\n");
  const QTextDocument& document = *widget.document();
  EXPECT_GT(document.blockCount(), 200);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    ASSERT_LE(block.length(), static_cast<int>(kParagraphUnits) + 1) << block.blockNumber();
  }
}

TEST_F(MemoEditing, TypingIntoALongLineKeepsItOneLine) {
  const std::string line(3 * kParagraphUnits, 'x');
  Hold(line);
  PlaceCursor(0);
  Type("a");
  PlaceCursor(static_cast<int>(kParagraphUnits) + 2);  // just after a soft end
  Type("b");
  widget.moveCursor(QTextCursor::End);
  Type("c");
  EXPECT_EQ(memo.Text(), std::string("a") + std::string(kParagraphUnits, 'x') + "b" +
                             std::string(2 * kParagraphUnits, 'x') + "c");
}

TEST_F(MemoEditing, BackspaceAndDeleteBesideASoftEndTakeTheCharacterBeyondIt) {
  std::string line;
  for (std::size_t i = 0; i < 2 * kParagraphUnits; ++i) line += static_cast<char>('a' + i % 26);
  Hold(line);
  const int secondParagraph = widget.document()->begin().next().position();
  ASSERT_EQ(secondParagraph, static_cast<int>(kParagraphUnits) + 1);
  PlaceCursor(secondParagraph);
  QTest::keyClick(&widget, Qt::Key_Backspace);
  std::string expected = line;
  expected.erase(kParagraphUnits - 1, 1);
  EXPECT_EQ(memo.Text(), expected);

  Hold(line);
  PlaceCursor(secondParagraph - 1);
  QTest::keyClick(&widget, Qt::Key_Delete);
  expected = line;
  expected.erase(kParagraphUnits, 1);
  EXPECT_EQ(memo.Text(), expected);
}

// The memo holds 8-bit text: what the code page lacks is held as "?", and shown so.
TEST_F(MemoEditing, ShowsACharacterTheCodePageLacksAsItIsHeld) {
  Hold("ab\r\n");
  PlaceCursor(1);
  Compose(QString::fromUtf8("\u0142\u00E9\U0001F600"));
  EXPECT_EQ(memo.Text(), "a?\xE9?b\r\n");
  EXPECT_EQ(widget.toPlainText(), QString::fromUtf8("a?\u00E9?b\n"));
  widget.undo();
  EXPECT_EQ(memo.Text(), "ab\r\n");
  EXPECT_EQ(widget.toPlainText(), "ab\n");
}

TEST_F(MemoEditing, TakesNoMoreTypingThanItsCapacity) {
  memo.SetMaxLength(8);
  Hold("abc\r\n");
  widget.moveCursor(QTextCursor::End);
  Type("defgh");
  EXPECT_EQ(memo.Text(), "abc\r\ndef");
  EXPECT_EQ(widget.toPlainText(), "abc\ndef");
}

// Edits of every kind the widget makes (typing, Enter, Backspace, Delete, a selection replaced,
// the whole text replaced, undo and redo), anywhere in a text of many paragraphs: after each,
// the held text is what the widget shows.
TEST_F(MemoEditing, HoldsWhatTheWidgetShowsThroughEveryKindOfEdit) {
  std::string text;
  for (int line = 0; line < 2000; ++line) text += "line " + std::to_string(line) + "\r\n";
  Hold(text);
  std::mt19937 random(5);
  for (int step = 0; step < 300; ++step) {
    const int length = widget.document()->characterCount() - 1;
    PlaceCursor(std::uniform_int_distribution(0, length)(random));
    switch (std::uniform_int_distribution(0, 7)(random)) {
      case 0:
        Type("xy");
        break;
      case 1:
        QTest::keyClick(&widget, Qt::Key_Return);
        break;
      case 2:
        QTest::keyClick(&widget, Qt::Key_Backspace);
        break;
      case 3:
        QTest::keyClick(&widget, Qt::Key_Delete);
        break;
      case 4: {
        QTextCursor cursor = widget.textCursor();
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 9000);
        cursor.insertText(QStringLiteral("pasted\nlines\n"));
        break;
      }
      case 5:
        widget.undo();
        break;
      case 6:
        widget.redo();
        break;
      default:
        if (step % 50 == 7) {
          widget.selectAll();
          Type("all");
        }
    }
    ASSERT_EQ(memo.Text(), WidgetTextWithPairs()) << "step " << step;
  }
}

}  // namespace

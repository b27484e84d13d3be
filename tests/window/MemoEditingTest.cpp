// A memo's widget shows, copies and reads aloud exactly what the memo holds, and every edit the
// user makes there is the same edit of the held text, whatever the length of its lines.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <random>

#include "MainWindowFixture.h"
#include "MemoRows.h"
#include "MemoRowsQt.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/qt/Widgets.h"
#include "tests/core/MemoFixtures.h"

namespace {

// The held text as the desktop's text: each line break one "\n".
QString AsDesktopText(std::string_view held) {
  // Where BreakLengthAt finds a break of n bytes, one "\n" is added and n bytes are skipped; any
  // other byte goes through the code page. For example "a\r\nb" gives "a\nb".
  QString text;
  for (std::size_t pos = 0; pos < held.size();) {
    const std::size_t breakLength = BreakLengthAt(held, pos);
    text += breakLength > 0 ? QChar(u'\n') : QChar(Cp1252ToUnicode(static_cast<unsigned char>(held[pos])));
    pos += breakLength > 0 ? breakLength : 1;
  }
  return text;
}

// The held text as a screen reader gets it: a character for each byte.
QString AsAccessibleText(std::string_view held) {
  // Unlike AsDesktopText, a CR LF stays two characters here, so each offset a screen reader uses
  // is the same byte offset in the held text.
  QString text(static_cast<qsizetype>(held.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : held) *out++ = QChar(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return text;
}

class MemoEditing : public MainWindow {
 public:
  // Shows the window and focuses Memo1, so the key events sent to widget reach a focused memo in
  // an active window.
  MemoEditing() {
    ShowAndActivate();
    widget.setFocus();
  }

  void Hold(const std::string& text) {
    memo.SetText(text);
    // The new text is set through the memo, and the widget is given time to show it before a test
    // acts on it.
    LetWidgetsCatchUp();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&widget, key, modifiers);
  }
  // The keys the desktop binds to `standard`, whichever they are.
  void Key(QKeySequence::StandardKey standard) {
    // Uses the first binding and its first key combination; the assertion stops the test on a
    // desktop that binds nothing to the key.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
    ASSERT_FALSE(bindings.isEmpty()) << standard;
    const QKeyCombination combination = bindings.front()[0];
    QTest::keyClick(&widget, combination.key(), combination.keyboardModifiers());
  }
  void Type(const QString& text) { QTest::keyClicks(&widget, text); }

  // Text the keyboard cannot give, as an input method gives it.
  void Compose(const QString& text) {
    QInputMethodEvent event;
    // The commit string arrives as text the memo inserts at once, with no key events.
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
  }

  // A text dragged in from another program and dropped at `point` of the text's area.
  void DropFromOutside(QPoint point, const QString& text) {
    QMimeData data;
    data.setText(text);
    // point is relative to the text's origin, which DropFromOutside turns into widget coordinates;
    // an enter event is sent before the drop, as a real drag does.
    const QPointF at = widget.TextOrigin() + point;
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
  }

  MemoView& View() { return widget.View(); }
  QString Clipboard() const { return QGuiApplication::clipboard()->text(); }
  QString AccessibleText() {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&widget)->textInterface();
    return text->text(0, text->characterCount());
  }

  // Every test here works on Memo1: memo is the held text and widget is its Qt widget.
  TMemo& memo = *Form1->Memo1;
  MemoWidget& widget = Form1->Memo1->Widget();
};

// A line far longer than a screen or a kilobyte, with no blank in it.
std::string LongLine(std::size_t length) {
  std::string line;
  // Position i holds 'a' + i % 26, so the letters cycle with no blank: LongLine(28) ends in "ab".
  for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + i % 26);
  return line;
}

// The faults a long line once brought, each with the text that shows it.
struct LongLineCase {
  const char* name;
  std::string text;
  // Runs on the fixture after the case's text is held.
  std::function<void(MemoEditing&)> act;
  std::string held;           // what the memo holds afterwards
  std::string copied = "-";  // what the clipboard holds, as held text; "-" when not looked at
};

void PrintTo(const LongLineCase& c, std::ostream* out) { *out << c.name; }

// 100,000 bytes, so every case below works well past offset 4096 on one line.
const std::string kLine = LongLine(100'000);

// Takes text by value and returns it with count bytes from at removed: Without(kLine, 4096, 1)
// drops the 4097th character.
std::string Without(std::string text, std::size_t at, std::size_t count) {
  return text.erase(at, count);
}

const LongLineCase kLongLineCases[] = {
    {"select all and copy", kLine,
     [](MemoEditing& t) {
       t.Key(QKeySequence::SelectAll);
       t.Key(QKeySequence::Copy);
     },
     kLine, kLine},
    {"a selection across 4096 copies no break", kLine,
     [](MemoEditing& t) {
       t.View().Select({4090, 4102});
       t.Key(QKeySequence::Copy);
     },
     kLine, kLine.substr(4090, 12)},
    {"Right 4097 times, Backspace and undo", kLine,
     [](MemoEditing& t) {
       // Starting from offset 0, 4097 Right presses leave the cursor after byte 4096, so Backspace
       // removes that byte.
       for (int i = 0; i < 4097; ++i) t.Key(Qt::Key_Right);
       t.Key(Qt::Key_Backspace);
       t.Key(QKeySequence::Undo);
     },
     kLine},
    {"Right 4097 times and Backspace take the 4097th character", kLine,
     [](MemoEditing& t) {
       for (int i = 0; i < 4097; ++i) t.Key(Qt::Key_Right);
       t.Key(Qt::Key_Backspace);
     },
     Without(kLine, 4096, 1)},
    {"select all, delete and undo", kLine,
     [](MemoEditing& t) {
       t.Key(QKeySequence::SelectAll);
       t.Key(Qt::Key_Delete);
       t.Key(QKeySequence::Undo);
     },
     kLine},
    {"cut across a boundary and paste it back", kLine,
     [](MemoEditing& t) {
       // Cutting the 5000 bytes and pasting them at the same place gives kLine back, and the
       // clipboard still holds the cut bytes.
       t.View().Select({4000, 9000});
       t.Key(QKeySequence::Cut);
       t.Key(QKeySequence::Paste);
     },
     kLine, kLine.substr(4000, 5000)},
    {"undo and redo of a paste", kLine,
     [](MemoEditing& t) {
       t.View().Select({4000, 9000});
       t.Key(QKeySequence::Copy);
       // Select({0, 0}) puts the cursor at the start, so the paste puts the copied 5000 bytes
       // before kLine, and redo must give that text again.
       t.View().Select({0, 0});
       t.Key(QKeySequence::Paste);
       t.Key(QKeySequence::Undo);
       t.Key(QKeySequence::Redo);
     },
     kLine.substr(4000, 5000) + kLine, kLine.substr(4000, 5000)},
    {"a selection dragged across a boundary", kLine,
     [](MemoEditing& t) {
       t.View().Select({4090, 4100});
       // The 10 bytes leave 4090; the 4900 bytes from 4100 to 9000 close the gap; the moved bytes
       // follow; then the rest from 9000, as the expected text below is built.
       t.View().MoveSelectionTo(9000);
     },
     kLine.substr(0, 4090) + kLine.substr(4100, 4900) + kLine.substr(4090, 10) + kLine.substr(9000)},
    {"Return after the 4096th character is one break", kLine,
     [](MemoEditing& t) {
       t.View().Select({4096, 4096});
       t.Key(Qt::Key_Return);
     },
     kLine.substr(0, 4096) + "\r\n" + kLine.substr(4096)},
    {"keypad Delete and Shift+Backspace at 4096", kLine,
     [](MemoEditing& t) {
       t.View().Select({4096, 4096});
       // Keypad Delete removes byte 4096, then Shift+Backspace removes byte 4095, so two bytes
       // from 4095 go.
       t.Key(Qt::Key_Delete, Qt::KeypadModifier);
       t.Key(Qt::Key_Backspace, Qt::ShiftModifier);
     },
     Without(kLine, 4095, 2)},
    {"Ctrl+Shift+Right across a word longer than 4096", LongLine(10000) + " end",
     [](MemoEditing& t) {
       // From offset 0 the selection takes the 10000-letter word and the blank after it, as the
       // expected copy shows.
       t.Key(QKeySequence::SelectNextWord);
       t.Key(QKeySequence::Copy);
     },
     LongLine(10000) + " end", LongLine(10000) + " "},
    {"a character outside the code page typed into a long line", kLine,
     [](MemoEditing& t) {
       t.View().Select({5000, 5000});
       // ł and the emoji each have no code-page byte and become one "?" each, and é becomes 0xE9:
       // four UTF-16 units give three bytes.
       t.Compose(QString::fromUtf8("\u0142\U0001F600\u00E9"));
     },
     kLine.substr(0, 5000) + "??\xE9" + kLine.substr(5000)},
};

class LongLines : public MemoEditing, public testing::WithParamInterface<LongLineCase> {};

TEST_P(LongLines, HoldShowCopyAndReadAloudTheSameText) {
  const LongLineCase& c = GetParam();
  // Cleared first, so a copy that does nothing cannot pass on a clipboard left by an earlier test.
  QGuiApplication::clipboard()->clear();
  Hold(c.text);
  c.act(*this);
  // EXPECT_TRUE with a size message prints only the held size on failure, not two long strings.
  EXPECT_TRUE(memo.Text() == c.held) << "held " << memo.Text().size() << " bytes";
  EXPECT_TRUE(ShownRows(widget) == AsShownRows(c.held));
  EXPECT_TRUE(AccessibleText() == AsAccessibleText(c.held));
  if (c.copied != "-") {
    EXPECT_TRUE(Clipboard() == AsDesktopText(c.copied));
  }
}

// Cases are named Case0, Case1 and so on by index, because gtest test names may hold only letters,
// digits and underscores, and the descriptive names have blanks.
INSTANTIATE_TEST_SUITE_P(MemoEditing, LongLines, testing::ValuesIn(kLongLineCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A line of letters with no blank fills every row it wraps into: nothing cuts it shorter.
TEST_F(MemoEditing, ALongLineWithoutBlanksFillsEveryRow) {
  Hold(LongLine(20000));
  const WrapLayout& layout = View().Layout();
  // widest is the largest advance among the letters a to z; if a row's end plus that advance fit
  // within the width, another letter would have fit and the row was cut short.
  const int widest = *std::max_element(layout.Metrics().advance.begin() + 'a',
                                       layout.Metrics().advance.begin() + 'z' + 1);
  // The last row is left out, since it may end wherever the text ends.
  for (Row row = layout.RowAt(0); !row.Last(); row = layout.RowAt(row.next)) {
    ASSERT_GT(layout.XOf(row, row.end) + widest, layout.Width()) << row.start;
  }
}

// The memo holds 8-bit text: what the code page lacks is held as "?", and shown so, and undo
// takes it back as typed.
TEST_F(MemoEditing, ShowsACharacterTheCodePageLacksAsItIsHeld) {
  Hold("ab\r\n");
  View().Select({1, 1});
  // Select({1, 1}) puts the cursor between a and b, so the three characters go there as "?", 0xE9
  // and "?".
  Compose(QString::fromUtf8("\u0142\u00E9\U0001F600"));
  EXPECT_EQ(memo.Text(), "a?\xE9?b\r\n");
  EXPECT_EQ(ShownRows(widget), "a?\u00E9?b\n");
  Key(QKeySequence::Undo);
  EXPECT_EQ(memo.Text(), "ab\r\n");
}

TEST_F(MemoEditing, TakesNoMoreTypingOrPastingThanItsCapacity) {
  // abc and its CR LF take 5 of the 8 bytes, so only def of defgh fits, and the pasted xyz adds
  // nothing.
  memo.SetMaxLength(8);
  Hold("abc\r\n");
  Key(QKeySequence::MoveToEndOfDocument);
  Type("defgh");
  EXPECT_EQ(memo.Text(), "abc\r\ndef");
  QGuiApplication::clipboard()->setText("xyz");
  Key(QKeySequence::Paste);
  EXPECT_EQ(memo.Text(), "abc\r\ndef");
  EXPECT_EQ(ShownRows(widget), "abc\ndef");
}

TEST_F(MemoEditing, PastesTheDesktopsLineBreaksAsPairs) {
  Hold("");
  // A lone "\n", a CR LF, a lone "\r" and U+2029 must each be held as one CR LF, the same rule
  // AsHeldText follows.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nc\rd\u2029e"));
  Key(QKeySequence::Paste);
  EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST_F(MemoEditing, TakesATextDroppedFromAnotherProgramWhereItIsDropped) {
  Hold("one two");
  // Point (1, 1) of the text area is before the first character, so the text goes at the start and
  // its trailing "\n" is held as CR LF.
  DropFromOutside(QPoint(1, 1), QStringLiteral("dropped\n"));
  EXPECT_EQ(memo.Text(), "dropped\r\none two");
}

// A screen reader reads a memo by characters (a line break's two together), words, rows as
// shown and lines, and edits it through the same interface.
TEST_F(MemoEditing, ScreenReadersReadByCharacterWordRowAndLine) {
  const std::string longLine = "word " + LongLine(300);
  Hold("one two three\r\n" + longLine);
  QAccessibleTextInterface& text =
      *QAccessible::queryAccessibleInterface(&widget)->textInterface();
  struct Case {
    int offset;
    QAccessible::TextBoundaryType boundary;
    std::string expected;
  };
  // Offsets are bytes of the held text: 13 is the CR ending the first line and 15 is where
  // longLine begins. firstRow is the shown row holding offset 15, so reading by line at 16 gives
  // firstRow.next - 15 bytes of longLine, and at firstRow.next the next row.
  const Row firstRow = View().RowOf(15);
  const Row secondRow = View().RowOf(firstRow.next);
  const std::vector<Case> cases = {
      {13, QAccessible::CharBoundary, "\r\n"},
      {5, QAccessible::WordBoundary, "two"},
      {2, QAccessible::ParagraphBoundary, "one two three\r\n"},
      {16, QAccessible::LineBoundary, longLine.substr(0, firstRow.next - 15)},
      {static_cast<int>(firstRow.next), QAccessible::LineBoundary,
       longLine.substr(firstRow.next - 15, secondRow.next - firstRow.next)},
  };
  for (const Case& c : cases) {
    int start = 0;
    int end = 0;
    const QString read = text.textAtOffset(c.offset, c.boundary, &start, &end);
    EXPECT_EQ(read, AsAccessibleText(c.expected)) << c.offset;
    EXPECT_EQ(read, text.text(start, end)) << c.offset;
  }
  int start = 0;
  int end = 0;
  // After the word at offset 5 comes the blank; before offset 0 there is no word, so start is -1.
  EXPECT_EQ(text.textAfterOffset(5, QAccessible::WordBoundary, &start, &end), " ");
  EXPECT_EQ(text.textBeforeOffset(0, QAccessible::WordBoundary, &start, &end), "");
  EXPECT_EQ(start, -1);

  QAccessibleEditableTextInterface& editable =
      *QAccessible::queryAccessibleInterface(&widget)->editableTextInterface();
  // Offsets 4 to 7 are "two"; its "\n" replacement is held as CR LF, and characterCount must still
  // equal the held byte count.
  editable.replaceText(4, 7, QStringLiteral("2\n"));
  EXPECT_EQ(memo.Text(), "one 2\r\n three\r\n" + longLine);
  EXPECT_EQ(text.characterCount(), static_cast<int>(memo.Text().size()));
}

// The desktop's text as a memo takes it: in the code page, each line break a CR LF pair.
std::string AsHeldText(const QString& text) {
  std::string held;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // A CR followed by an LF is skipped, so the pair gives one CR LF when the LF is reached.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029') {
      held += "\r\n";
    } else if (QChar::isHighSurrogate(c)) {
      held += '?';
      ++i;
    } else {
      // A character without a code-page byte is held as "?".
      held += static_cast<char>(UnicodeToCp1252(c).value_or('?'));
    }
  }
  return held;
}

// Random edits of every kind the keyboard, the clipboard, the mouse, input methods and drops
// make, on text with short lines and lines of thousands of characters: after each step the
// memo holds what a plain string edited the same way holds, draws it, reads it aloud, and what
// it copied is on the clipboard; undo and redo only ever give back texts that were there.
// MEMO_MODEL_STEPS and MEMO_MODEL_SEED make a longer or another run.
TEST_F(MemoEditing, HoldsShowsCopiesAndReadsTheSameTextThroughRandomEdits) {
  // qEnvironmentVariableIntValue gives 0 for an unset variable, so the run falls back to seed 1234
  // and 3000 steps.
  const int steps = qEnvironmentVariableIntValue("MEMO_MODEL_STEPS");
  const int seed = qEnvironmentVariableIntValue("MEMO_MODEL_SEED");
  std::mt19937 random(static_cast<unsigned>(seed > 0 ? seed : 1234));
  const auto pick = [&](int below) { return std::uniform_int_distribution(0, below - 1)(random); };

  std::string start;
  for (int line = 0; line < 12; ++line) {
    start += pick(3) == 0 ? LongLine(6000) : "short line " + std::to_string(line);
    start += line % 5 == 4 ? "\r\n\r\n" : "\r\n";
  }
  start += "last words, on a line of their own";
  Hold(start);
  QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard\n"));
  QString copied = Clipboard();

  // history starts at the held text; each checked edit is recorded with Edited, and each undo or
  // redo result must pass Undone or Redone.
  TextHistory history(start);
  const QSize area = widget.contentsRect().size();
  // Points lie within the size of the content rectangle; shift adds Shift to one click in three,
  // making a selection.
  const auto randomPoint = [&] { return QPoint(pick(area.width()), pick(area.height())); };
  const auto shift = [&] { return pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier; };
  const QKeySequence::StandardKey moves[] = {
      QKeySequence::MoveToNextChar,        QKeySequence::MoveToPreviousChar,
      QKeySequence::MoveToNextLine,        QKeySequence::MoveToPreviousLine,
      QKeySequence::MoveToNextWord,        QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToStartOfLine,     QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToNextPage,        QKeySequence::MoveToPreviousPage,
      QKeySequence::SelectNextChar,        QKeySequence::SelectPreviousLine,
      QKeySequence::SelectNextWord,        QKeySequence::SelectEndOfLine,
      QKeySequence::SelectPreviousWord,    QKeySequence::SelectNextPage,
      QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
  };
  const QString composed[] = {QString::fromUtf8("\u00E9t\u00E9"), QString::fromUtf8("\u0142\U0001F600"),
                              QStringLiteral("two\nlines")};
  const QString desktopTexts[] = {QString::fromUtf8("from\rthe\r\ndesktop\u2029\u20AC"),
                                  QString(9000, u'w'), QStringLiteral("\n")};

  for (int step = 0; step < (steps > 0 ? steps : 3000); ++step) {
    // expected starts from the text history holds as current and the memo's selection before the
    // step; model is its text, edited below the way the step should edit the memo.
    ExpectedEdit expected(history.Now(), View().Selected());
    std::string& model = expected.text;
    const std::size_t from = expected.from, to = expected.to, cursor = expected.cursor;
    const bool selected = expected.selected;
    // Tells the checks after the switch how to judge the step: kEdit against the model, kNoEdit
    // against the unchanged text, kUndo and kRedo through history.
    enum { kEdit, kUndo, kRedo, kNoEdit } made = kEdit;
    // 0 to 21; 13 and 14 both make a cursor move, and 21 falls to the wheel scroll in default.
    switch (pick(22)) {
      case 0:
        Type(QStringLiteral("x"));
        expected.ReplaceSelection("x");
        break;
      case 1:
        Type(QStringLiteral(" "));
        expected.ReplaceSelection(" ");
        break;
      case 2: {
        const QString typed(pick(2) == 0 ? u'\u00E9' : u'\u0142');
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, typed, Qt::NoModifier);
        expected.ReplaceSelection(AsHeldText(typed));
        break;
      }
      case 3:
        Key(Qt::Key_Return);
        expected.ReplaceSelection("\r\n");
        break;
      case 4:
        Key(Qt::Key_Backspace, pick(2) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        // Backspace, with or without Shift, erases one step back from the cursor, as PreviousStep
        // counts it.
        expected.Erase(PreviousStep(model, cursor), cursor);
        break;
      case 5:
        Key(Qt::Key_Delete, pick(2) == 0 ? Qt::KeypadModifier : Qt::NoModifier);
        expected.Erase(cursor, NextStep(model, cursor));
        break;
      case 6:
        Key(QKeySequence::DeleteStartOfWord);
        expected.Erase(PreviousWordStart(model, cursor), cursor);
        break;
      case 7:
        Key(QKeySequence::DeleteEndOfWord);
        expected.Erase(cursor, NextWordStart(model, cursor));
        break;
      case 8:
        Key(QKeySequence::Copy);
        // Copy with nothing selected leaves copied unchanged, and the clipboard must still match
        // it.
        if (selected) copied = AsDesktopText(model.substr(from, to - from));
        break;
      case 9:
        if (pick(2) == 0) {
          Key(QKeySequence::Cut);
        } else {
          // Shift+Delete cuts as the Cut key does.
          Key(Qt::Key_Delete, Qt::ShiftModifier);
        }
        if (selected) {
          copied = AsDesktopText(model.substr(from, to - from));
          expected.ReplaceSelection("");
        }
        break;
      case 10:
        if (pick(2) == 0) {
          Key(QKeySequence::Paste);
        } else {
          Key(Qt::Key_Insert, Qt::ShiftModifier);
        }
        // Shift+Insert pastes too; copied starts as the text put on the clipboard above, so a
        // paste has something to insert before anything is copied.
        expected.ReplaceSelection(AsHeldText(copied));
        break;
      case 11:
        Key(QKeySequence::Undo);
        made = kUndo;
        break;
      case 12:
        if (pick(2) == 0) {
          Key(QKeySequence::Redo);
        } else {
          Key(Qt::Key_Y, Qt::ControlModifier);
        }
        made = kRedo;
        break;
      case 13:
      case 14:
        Key(moves[pick(std::size(moves))]);
        made = kNoEdit;
        break;
      case 15:
        if (pick(4) == 0) {
          Key(QKeySequence::SelectAll);
        } else {
          QTest::mouseClick(&widget, Qt::LeftButton, shift(), randomPoint());
        }
        made = kNoEdit;
        break;
      case 16:
        QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, randomPoint());
        made = kNoEdit;
        break;
      case 17: {
        const QString text = composed[pick(std::size(composed))];
        Compose(text);
        expected.ReplaceSelection(AsHeldText(text));
        break;
      }
      case 18: {
        // randomPoint lies within the content rectangle; subtracting the distance from there to
        // TextOrigin makes it relative to the text, the frame both PositionAt and DropFromOutside
        // take.
        const QPoint point = randomPoint() - (widget.TextOrigin() - widget.contentsRect().topLeft());
        const std::size_t dropAt = View().PositionAt({point.x(), point.y()});
        const QString text = desktopTexts[pick(std::size(desktopTexts))];
        DropFromOutside(point, text);
        // A drop from outside inserts at the drop position and leaves the selected text in place,
        // so the model only inserts.
        model.insert(dropAt, AsHeldText(text));
        break;
      }
      case 19: {
        // A random offset from 0 to the text's size, moved by SnapToStep to a step boundary, the
        // kind of position the final check asks of the cursor.
        const std::size_t target = SnapToStep(model, std::uniform_int_distribution<std::size_t>(0, model.size())(random));
        View().MoveSelectionTo(target);
        // A target inside or at either end of the selection changes nothing. Otherwise the bytes
        // move, and a target after the selection shifts back by their length: from 2, to 5 and
        // target 9 put the three bytes at 6.
        if (selected && (target < from || target > to)) {
          const std::string moved = model.substr(from, to - from);
          model.erase(from, to - from);
          model.insert(target < from ? target : target - moved.size(), moved);
        }
        break;
      }
      case 20:
        QGuiApplication::clipboard()->setText(desktopTexts[pick(std::size(desktopTexts))]);
        copied = Clipboard();
        made = kNoEdit;
        break;
      default: {
        // A delta of 120 or -120 is one wheel notch up or down.
        QWheelEvent wheel(QPointF(10, 10), widget.mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, pick(2) == 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &wheel);
        made = kNoEdit;
      }
    }
    const std::string now = memo.Text();
    if (made == kEdit) {
      ASSERT_TRUE(now == model) << "step " << step << ": held " << now.size() << " bytes, "
                                << model.size() << " expected";
      // Only a checked edit is recorded, so undo and redo are judged against the texts the memo
      // really held.
      history.Edited(now);
    } else if (made == kNoEdit) {
      ASSERT_TRUE(now == history.Now()) << "step " << step;
    } else {
      // An undo or redo must give a text history accepts as the one undone or redone to.
      ASSERT_TRUE(made == kUndo ? history.Undone(now) : history.Redone(now)) << "step " << step;
    }
    // Whatever the step, the shown rows, the accessible text and the clipboard must agree with the
    // held text, and cursor and anchor must lie on step boundaries.
    ASSERT_TRUE(ShownRows(widget) == AsShownRows(now)) << "step " << step;
    ASSERT_TRUE(AccessibleText() == AsAccessibleText(now)) << "step " << step;
    ASSERT_TRUE(Clipboard() == copied) << "step " << step;
    ASSERT_TRUE(IsStep(now, View().Selected().cursor) && IsStep(now, View().Selected().anchor));
  }
}

}  // namespace

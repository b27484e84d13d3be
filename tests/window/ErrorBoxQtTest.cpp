// The error box as the Qt back end shows it, looked at and closed from a timer, as a user
// would close it: what it shows, where, what it copies and which keys close it.

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MainWindowFixture.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/forms/qt/ErrorDialog.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// Shows the box and hands it to `look` once it is up. A box still up 10 s later is closed, so
// that a key that fails to close it fails the test instead of stopping it.
// Gives whether the box was closed by what `look` did.
bool ShowAndLook(const ErrorBox& box, const std::function<void(ErrorDialog&)>& look) {
  bool closedByTimeout = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<ErrorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(10000, dialog, [&closedByTimeout, dialog] {
      closedByTimeout = true;
      dialog->reject();
    });
    look(*dialog);
    if (dialog->isVisible()) dialog->OkButton().click();
  });
  ShowModalErrorBox(box);
  return !closedByTimeout;
}

// The message as the desktop's text: each CR LF one line break, as a memo copies it.
QString AsDesktopText(const std::string& message) {
  QString text = QString::fromStdString(Cp1252ToUtf8(message));
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

TEST_F(MainWindow, ErrorBoxHasTheTitleTheErrorIconOneButtonAndGivesTheFocusBack) {
  application.SetErrorBoxPresenter(ShowModalErrorBox);
  ShowAndActivate();
  Form1->Edit2->Widget().setFocus();
  QString title;
  bool hasIcon = false;
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    auto* box = dynamic_cast<ErrorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowHandle()->title();
    const auto* icon = box->findChild<QLabel*>(QStringLiteral("errorIcon"));
    hasIcon = icon != nullptr && !icon->pixmap().isNull();
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
      buttons << button->text().remove(u'&');
    }
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->focusWidget(), &box->OkButton());
    box->OkButton().click();
  });
  application.HandleEvent([] { throw EFOpenError("Cannot open file caf\xE9"); });
  EXPECT_EQ(title, QString::fromStdString(application.Title()));
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1->Window()));
  EXPECT_EQ(QApplication::focusWidget(), &Form1->Edit2->Widget());
}

TEST_F(MainWindow, ErrorBoxTitleShowsAsItStands) {
  QString title;
  ShowAndLook({"<i>maze</i> [*]", "x"},
              [&](ErrorDialog& box) { title = box.windowHandle()->title(); });
  EXPECT_EQ(title.toStdString(), "<i>maze</i> [*]");
}

std::string EveryHighByte() {
  std::string bytes;
  for (int c = 0x80; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  return bytes;
}

struct MessageCase {
  const char* name;
  std::string message;
  bool scrolls;  // on Qt's offscreen screen, 800 x 600
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxMessages : public MainWindow, public testing::WithParamInterface<MessageCase> {};

// However long the message, the box and its OK button lie within the screen, the message
// wraps within its width, scrolls only when it must, and shows, reads and copies as it stands.
TEST_P(ErrorBoxMessages, FitTheScreenAndShowAndCopyAsTheyStand) {
  const MessageCase& c = GetParam();
  const QString expected = AsDesktopText(c.message);
  QGuiApplication::clipboard()->clear();
  ShowAndLook({"maze", c.message}, [&](ErrorDialog& box) {
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().height();
    const QPushButton& ok = box.OkButton();
    EXPECT_TRUE(screen.contains(QRect(ok.mapToGlobal(QPoint()), ok.size())));

    const MessageView& view = box.View();
    EXPECT_LE(view.document()->idealWidth(), view.viewport()->width()) << "it wraps";
    EXPECT_EQ(view.verticalScrollBar()->isVisible(), c.scrolls)
        << view.document()->size().height() << " in " << view.viewport()->height();
    if (!c.scrolls) {
      EXPECT_LE(view.document()->size().height(), view.viewport()->height()) << "all of it shows";
    }
    QAccessibleInterface* const alert = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Description), expected) << "read out as the box comes up";
    QAccessibleInterface* const reader = QAccessible::queryAccessibleInterface(&box.View());
    ASSERT_NE(reader, nullptr);
    QAccessibleTextInterface* const text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    // Qt's text view hands a reader each line break as a paragraph separator.
    EXPECT_EQ(text->text(0, text->characterCount()).replace(QChar::ParagraphSeparator, u'\n'),
              expected)
        << "a screen reader reads it";

    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);  // the focus is on OK
    EXPECT_EQ(Clipboard(), expected) << "Ctrl+C copies the whole message";
  });
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ErrorBoxMessages,
    testing::Values(
        MessageCase{"Short", "Cannot open file Edit1.", false},
        MessageCase{"LongWithBlanks", [] {
                      std::string words;
                      for (int i = 0; i < 200; ++i) words += "word" + std::to_string(i) + ' ';
                      return "Cannot open file " + words + "end.";
                    }(), false},
        MessageCase{"LongNameWithoutBlanks", "Cannot open file " + std::string(5000, 'n') + ".", true},
        MessageCase{"VeryManyLines", [] {
                      std::string lines;
                      for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
                      return lines + "end.";
                    }(), true},
        MessageCase{"LineBreaks", "first\r\nsecond\r\n\r\nfourth.", false},
        MessageCase{"HighBytes", "Cannot open file " + EveryHighByte() + ".", false},
        MessageCase{"ControlCharacters", std::string("a\tb\x01" "c\x1F" "d\x0B" "e\x0C" "f\0g.", 14), false},
        MessageCase{"Markup", "Cannot open file <b>a</b> &amp; <img src=x> &&d &#65;.", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A part selected by the mouse or the keyboard copies as that part, line breaks and all.
TEST_F(MainWindow, ErrorBoxCopiesTheSelectedPartAsItStands) {
  const std::string message = "Cannot open file caf\xE9\xA0\r\nn\x80" + std::string(300, 'x') + ".";
  const QString shown = AsDesktopText(message);
  QString copied;
  ShowAndLook({"maze", message}, [&](ErrorDialog& box) {
    MessageView& view = box.View();
    view.setFocus();
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(17);
    cursor.setPosition(40, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    copied = Clipboard();
  });
  EXPECT_EQ(copied, shown.mid(17, 23));
}

class ErrorBoxKeys : public MainWindow, public testing::WithParamInterface<Qt::Key> {};

TEST_P(ErrorBoxKeys, CloseTheBox) {
  const bool closedByKey = ShowAndLook({"maze", "Out of memory."}, [](ErrorDialog& box) {
    QTest::keyClick(box.focusWidget(), GetParam());
    EXPECT_FALSE(box.isVisible());
  });
  EXPECT_TRUE(closedByKey);
}

INSTANTIATE_TEST_SUITE_P(EnterEscapeAndSpace, ErrorBoxKeys,
                         testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                         Qt::Key_Space));

// Enter closes the box with the focus in the message, too.
TEST_F(MainWindow, ErrorBoxClosesOnEnterInTheMessage) {
  const bool closedByKey = ShowAndLook({"maze", "Out of memory."}, [](ErrorDialog& box) {
    box.View().setFocus();
    QTest::keyClick(&box.View(), Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
  });
  EXPECT_TRUE(closedByKey);
}

}  // namespace

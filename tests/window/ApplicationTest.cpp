#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "StartUp.h"
#include "classlib/core/Exceptions.h"

namespace {

// The first character stays as it is: only the ones after it are made lower case.
TEST(TitleFromExecutableName, TakesTheNameUpToItsFirstDotWithTheRestInLowerCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/usr/bin/maze", "maze"},
      {"MAZE.Demo.EXE", "Maze"},
      {"./build/app/Maze", "Maze"},
      {"/opt/My.Tool.bin", "My"},
      {"x", "x"},
      {"/a/\xC3\x89T\xC3\x89", "\xC9t\xE9"},
      {"/a/.hidden", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(TitleFromExecutableName(path), title) << path;
}

struct ErrorCase {
  const char* name;
  std::function<void()> raise;
  std::vector<std::string> shown;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorDisplay : public MainWindow, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorDisplay, ShowsTheMessageTitledWithTheApplicationsTitle) {
  application.HandleEvent(GetParam().raise);
  EXPECT_EQ(ErrorTexts(), GetParam().shown);
  for (const ErrorBox& box : errorBoxes) EXPECT_EQ(box.title, application.Title());
}

INSTANTIATE_TEST_SUITE_P(
    EveryError, ErrorDisplay,
    testing::Values(
        ErrorCase{"FileError",
                  [] { throw EFOpenError("Cannot open file Edit1"); },
                  {"Cannot open file Edit1."}},
        ErrorCase{"ConvertError",
                  [] { throw EConvertError("'Edit2' is not a valid integer value"); },
                  {"'Edit2' is not a valid integer value."}},
        ErrorCase{"ListError",
                  [] { throw EStringListError("List index out of bounds (8)"); },
                  {"List index out of bounds (8)"}},
        ErrorCase{"MemoCapacity",
                  [] { throw EInvalidOperation("Text exceeds memo capacity"); },
                  {"Text exceeds memo capacity."}},
        ErrorCase{"OutOfMemory", [] { throw EOutOfMemory("Out of memory"); }, {"Out of memory."}},
        ErrorCase{
            "FailedAllocation", [] { throw std::bad_alloc(); }, {"External exception EEFFACE."}},
        ErrorCase{"StandardLibraryError",
                  [] { throw std::out_of_range("vector"); },
                  {"External exception EEFFACE."}},
        ErrorCase{"SilentError", [] { throw EAbort("quiet"); }, {}},
        ErrorCase{"EmptyMessage", [] { throw Exception(""); }, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, StaysUsableAfterAnErrorEndsAHandler) {
  Form1->Button1->OnClick = [](TObject*) { throw std::bad_alloc(); };
  Form1->Button1->Click();
  Form1->Edit1->SetText(dir.Write("maze.txt", "0 0\n0 0\n"));
  Form1->Edit2->SetText("2");
  Form1->Edit3->SetText("2");
  Form1->Button2->Click();
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"External exception EEFFACE."});
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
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

class Broken : public TForm {
 public:
  explicit Broken(TApplication& owner) : TForm(owner, {"Broken", {0, 0, 10, 10}}) {
    throw EOutOfMemory("Out of memory");
  }
};

TEST(CreateForm, LeavesTheReferenceNullWhenTheWindowCannotBeMade) {
  TApplication application;
  Broken* reference = reinterpret_cast<Broken*>(&application);
  EXPECT_THROW(application.CreateForm(reference), EOutOfMemory);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(application.MainForm(), nullptr);
}

// Runs the start-up routine; `whileRunning` looks at the shown window, then closes it.
int StartAndClose(TApplication& application, const std::function<void()>& whileRunning) {
  QTimer::singleShot(0, [&] {
    whileRunning();
    Form1->Window().close();
  });
  return StartUp(application);
}

TEST(StartUp, ShowsTheMainWindowAndReturnsZeroWhenItIsClosed) {
  bool shown = false;
  {
    TApplication application;
    EXPECT_EQ(StartAndClose(application, [&] { shown = Form1->Window().isVisible(); }), 0);
    EXPECT_NE(Form1, nullptr);
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Form1, nullptr);
}

TEST(StartUp, OpensMaximisedWhenStartedSo) {
  TApplication application(SW_SHOWMAXIMIZED);
  bool maximised = false;
  StartAndClose(application, [&] { maximised = Form1->Window().isMaximized(); });
  EXPECT_TRUE(maximised);
}

TEST(StartUp, OpensMinimisedWhenStartedSo) {
  TApplication application(SW_SHOWMINNOACTIVE);
  bool minimised = false;
  StartAndClose(application, [&] { minimised = Form1->Window().isMinimized(); });
  EXPECT_TRUE(minimised);
}

}  // namespace

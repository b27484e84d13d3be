/*
 * Checks the application layer around the main window: how an executable's path becomes the title,
 * how HandleEvent turns each kind of exception into error boxes titled with that title, and that
 * the window stays usable after a handler throws. It also checks that CreateForm nulls its
 * reference when a form's constructor throws, and that StartUp shows Form1 with the show command
 * the application was given, returns 0 once the window is closed and leaves Form1 null after the
 * application is destroyed.
 */
#include <new>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "StartUp.h"
#include "classlib/core/Exceptions.h"

namespace {

// The first character stays as it is: only the ones after it are made lower case.
TEST(TitleFromExecutableName, TakesTheNameUpToItsFirstDotWithTheRestInLowerCase) {
  // "MAZE.Demo.EXE" cuts to "MAZE" at its first dot and lowers all letters after the first, giving
  // "Maze"; ".hidden" has its dot first and gives an empty title.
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
  // Run through HandleEvent; `shown` is every text the error boxes are expected to hold, in order.
  std::function<void()> raise;
  std::vector<std::string> shown;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorDisplay : public MainWindow, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorDisplay, ShowsTheMessageTitledWithTheApplicationsTitle) {
  application.HandleEvent(GetParam().raise);
  EXPECT_EQ(ErrorTexts(), GetParam().shown);
  // No boxes at all, as for EAbort, passes this loop without a check.
  for (const ErrorBox& box : errorBoxes) EXPECT_EQ(box.title, application.Title());
}

// A list error's text and an empty message get no full stop added, bad_alloc and standard-library
// exceptions all show one fixed text, and EAbort shows no box.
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
  // A handler that throws must surface as one error box and not end the event loop.
  Form1->Button1->OnClick = [](TObject*) { throw std::bad_alloc(); };
  Form1->Button1->Click();
  Form1->Edit1->SetText(dir.Write("maze.txt", "0 0\n0 0\n"));
  Form1->Edit2->SetText("2");
  Form1->Edit3->SetText("2");
  // A second handler running afterwards and writing to Memo4 shows that the window still answers
  // clicks.
  Form1->Button2->Click();
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"External exception EEFFACE."});
  EXPECT_EQ(Form1->Memo4->Text(), "top=-1\r\n\r\n");
}

class Broken : public TForm {
 public:
  explicit Broken(TApplication& owner) : TForm(owner, {"Broken", {0, 0, 10, 10}}) {
    // Throws before CreateForm can store the new form.
    throw EOutOfMemory("Out of memory");
  }
};

TEST(CreateForm, LeavesTheReferenceNullWhenTheWindowCannotBeMade) {
  TApplication application;
  // A non-null value that is never dereferenced, so the test can see CreateForm overwrite it with
  // null.
  Broken* reference = reinterpret_cast<Broken*>(&application);
  EXPECT_THROW(application.CreateForm(reference), EOutOfMemory);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(application.MainForm(), nullptr);
}

// Runs the start-up routine; `whileRunning` looks at the shown window, then closes it.
int StartAndClose(TApplication& application, const std::function<void()>& whileRunning) {
  // Queued to run once StartUp's loop is going; closing Form1 ends that loop and returns StartUp's
  // result.
  RunSoon([&] {
    whileRunning();
    Form1->Close();
  });
  return StartUp(application);
}

TEST(StartUp, ShowsTheMainWindowAndReturnsZeroWhenItIsClosed) {
  bool shown = false;
  {
    TApplication application;
    EXPECT_EQ(StartAndClose(application, [&] { shown = IsShown(*Form1); }), 0);
    // Form1 still points at the window while the application lives; it becomes null only once the
    // application is destroyed.
    EXPECT_NE(Form1, nullptr);
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Form1, nullptr);
}

TEST(StartUp, OpensMaximisedWhenStartedSo) {
  TApplication application(SW_SHOWMAXIMIZED);
  bool maximised = false;
  StartAndClose(application, [&] { maximised = IsMaximised(*Form1); });
  EXPECT_TRUE(maximised);
}

TEST(StartUp, OpensMinimisedWhenStartedSo) {
  TApplication application(SW_SHOWMINNOACTIVE);
  bool minimised = false;
  StartAndClose(application, [&] { minimised = IsMinimised(*Form1); });
  EXPECT_TRUE(minimised);
}

}  // namespace

// The Windows program's window as the system shows it: its controls read back from the system,
// driven by clicks and keys, and its errors in real message boxes.

#include <gtest/gtest.h>

#include "AccessibleReading.h"
#include "ProgramWindow.h"
#include "classlib/core/CodePage.h"
#include "tests/support/ScratchDirectory.h"

namespace {

struct ControlCase {
  const char* className;
  Place place;
  const char* text;
};

enum Control { Memo1, Memo2, Memo3, Button1, Edit1, Button2, Edit2, Edit3, Memo4 };

// The stored layout, in tab order.
// The memos are windows of the program's own class, which answer what a text box is asked.
constexpr char kMemoClass[] = "TMemoWindow";

const ControlCase kLayout[] = {
    {kMemoClass, {8, 16, 185, 89}, "Memo1\r\n"},  {kMemoClass, {200, 16, 185, 89}, "Memo2\r\n"},
    {kMemoClass, {8, 112, 185, 89}, "Memo3\r\n"}, {"Button", {40, 224, 75, 25}, "Button1"},
    {"Edit", {128, 224, 121, 21}, "Edit1"},       {"Button", {40, 264, 75, 25}, "Button2"},
    {"Edit", {136, 264, 121, 21}, "Edit2"},       {"Edit", {264, 264, 121, 21}, "Edit3"},
    {kMemoClass, {200, 112, 185, 89}, "Memo4\r\n"},
};

bool IsMemo(HWND control) { return ClassOf(control) == kMemoClass; }

class SystemWindow : public testing::Test {
 protected:
  HWND At(Control control) const { return program.Control(control); }
  std::string TextAt(Control control) const { return TextOf(At(control)); }

  void SetMaze(const std::string& content, const std::string& rows, const std::string& cols) {
    SetTextOf(At(Edit1), dir.Write("maze.txt", content));
    SetTextOf(At(Edit2), rows);
    SetTextOf(At(Edit3), cols);
  }

  // Waits until the focus is on `control`; gives whether it came.
  bool FocusComesTo(HWND control) const {
    return WaitFor([&] { return program.Focus() == control; });
  }

  // Copies with Ctrl+C; gives what the clipboard then holds, "-" when nothing came. Under Wine on
  // a busy machine a Ctrl+C sent from outside now and then copied nothing; a user presses again,
  // and so does the test, a few times at most.
  std::string CopyWithControlC() const {
    for (int press = 0; press < 3; ++press) {
      EmptyTheClipboard();
      program.PressWithControl('C');
      if (WaitFor([] { return ClipboardText() != "-"; }, std::chrono::seconds(5))) break;
    }
    return ClipboardText();
  }

  // Waits until a memo shows `text`; gives what it shows in the end.
  std::string WaitForText(Control memo, const std::string& text) const {
    WaitFor([&] { return TextAt(memo) == text; });
    return TextAt(memo);
  }

  ScratchDirectory dir;
  ProgramWindow program{MAZE_PROGRAM, dir.Path().string()};
};

// The system's font is not to be read from another program's control: the width its text
// takes there tells it instead.
TEST_F(SystemWindow, ShowsEveryControlAtItsPlaceInTabOrderInTheDefaultGuiFont) {
  EXPECT_EQ(TextOf(program.Window()), "Form1");
  EXPECT_EQ(PlaceOf(program.Window()), (Place{172, 146, 544, 375}));
  const std::vector<HWND> controls = program.Controls();
  ASSERT_EQ(controls.size(), std::size(kLayout));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(kLayout[i].text);
    EXPECT_EQ(ClassOf(controls[i]), kLayout[i].className);
    EXPECT_EQ(PlaceOf(controls[i]), kLayout[i].place);
    EXPECT_EQ(TextOf(controls[i]), kLayout[i].text);
    if (ClassOf(controls[i]) != "Button") {
      EXPECT_EQ(TextWidthIn(controls[i], 4), TextWidthInGuiFont(TextOf(controls[i]).substr(0, 4)));
    }
    EXPECT_TRUE(::GetWindowLongW(controls[i], GWL_STYLE) & WS_TABSTOP);
  }
  EXPECT_TRUE(::GetWindowLongW(At(Memo1), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(::GetWindowLongW(At(Edit1), GWL_STYLE) & ES_MULTILINE);
}

TEST_F(SystemWindow, StartsWithTheFocusOnMemo1) { EXPECT_EQ(program.Focus(), At(Memo1)); }

TEST_F(SystemWindow, TabAndShiftTabGoRoundTheControlsInTabOrder) {
  const std::vector<HWND> controls = program.Controls();
  for (std::size_t step = 1; step <= controls.size(); ++step) {
    program.PressKey(VK_TAB);
    HWND const control = controls[step % controls.size()];
    EXPECT_TRUE(FocusComesTo(control)) << "after Tab " << step;
    if (ClassOf(control) == "Edit") {
      // Typing replaces the text of a single-line box that Tab enters.
      EXPECT_EQ(SelectionOf(control), (std::pair<int, int>{0, 5})) << "after Tab " << step;
    } else if (IsMemo(control)) {
      // A memo's text is not: the next key would replace a whole report.
      EXPECT_EQ(SelectionOf(control), (std::pair<int, int>{0, 0})) << "after Tab " << step;
    }
  }
  program.PressKey(VK_TAB, true);
  EXPECT_TRUE(FocusComesTo(controls.back()));
  EXPECT_EQ(TextAt(Memo1), "Memo1\r\n");  // Tab moved on, it typed nothing
}

// A memo that Tab or Shift+Tab enters keeps its text unselected: the next key types there, it
// does not replace a whole report.
TEST_F(SystemWindow, TypingAfterTabIntoAMemoReplacesNothing) {
  for (int tab = Memo1; tab < Memo4; ++tab) program.PressKey(VK_TAB);  // from Edit3
  ASSERT_TRUE(FocusComesTo(At(Memo4)));
  program.Type("x");
  EXPECT_EQ(WaitForText(Memo4, "xMemo4\r\n"), "xMemo4\r\n");

  for (int tab = Memo4; tab > Button1; --tab) program.PressKey(VK_TAB, true);
  ASSERT_TRUE(FocusComesTo(At(Button1)));
  program.PressKey(VK_TAB, true);
  ASSERT_TRUE(FocusComesTo(At(Memo3)));
  program.Type("y");
  EXPECT_EQ(WaitForText(Memo3, "yMemo3\r\n"), "yMemo3\r\n");
}

bool ShowsScrollBar(HWND window, LONG bar) {
  return (::GetWindowLongW(window, GWL_STYLE) & bar) != 0;
}

SIZE ClientSizeOf(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Whether the whole control shows within its window's client area.
bool InView(HWND control) {
  const Place place = PlaceOf(control);
  const SIZE client = ClientSizeOf(::GetParent(control));
  return place.left >= 0 && place.top >= 0 && place.left + place.width <= client.cx &&
         place.top + place.height <= client.cy;
}

// Made smaller than its controls, the window shows scroll bars that move them: the bars' own
// requests, the wheel, keys on a button, and Tab, which brings the control it enters into view.
// Made large again, it shows them all at their places, without bars.
TEST_F(SystemWindow, ScrollsWhenSmallerThanItsControls) {
  HWND const window = program.Window();
  ::SetWindowPos(window, nullptr, 0, 0, 260, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitFor([&] {
    return ShowsScrollBar(window, WS_HSCROLL) && ShowsScrollBar(window, WS_VSCROLL);
  }));
  EXPECT_EQ(PlaceOf(At(Memo4)), (Place{200, 112, 185, 89}));

  // A click on the down arrow of the bar, below the client area's right edge.
  POINT corner{ClientSizeOf(window).cx, ClientSizeOf(window).cy};
  ::ClientToScreen(window, &corner);
  program.ClickAtScreen({corner.x + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                         corner.y - ::GetSystemMetrics(SM_CYVSCROLL) / 2});
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(At(Memo1)).top == 0; })) << PlaceOf(At(Memo1)).top;
  // At the end, the lowest control's bottom is the client area's.
  ::PostMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
  ::PostMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
  const SIZE client = ClientSizeOf(window);
  EXPECT_TRUE(WaitFor([&] {
    const Place button2 = PlaceOf(At(Button2));
    const Place edit3 = PlaceOf(At(Edit3));
    return button2.top + button2.height == client.cy && edit3.left + edit3.width == client.cx;
  })) << PlaceOf(At(Button2)).top << " " << PlaceOf(At(Edit3)).left;
  // A notch of the wheel towards the top scrolls up by the lines the system asks for.
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int topBefore = PlaceOf(At(Memo1)).top;
  ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  const int wheelDistance = 16 * static_cast<int>(lines);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(At(Memo1)).top == topBefore + wheelDistance; }))
      << PlaceOf(At(Memo1)).top - topBefore;

  // Tab from Memo4 to Memo1, at the top left, and on to Memo2, at the top right.
  ::PostMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
  for (int tab = Memo1; tab < Memo4; ++tab) program.PressKey(VK_TAB);
  ASSERT_TRUE(FocusComesTo(At(Memo4)));
  EXPECT_TRUE(WaitFor([&] { return InView(At(Memo4)); }));
  program.PressKey(VK_TAB);
  ASSERT_TRUE(FocusComesTo(At(Memo1)));
  EXPECT_TRUE(WaitFor([&] { return InView(At(Memo1)); }));
  program.PressKey(VK_TAB);
  ASSERT_TRUE(FocusComesTo(At(Memo2)));
  EXPECT_TRUE(WaitFor([&] { return InView(At(Memo2)); }));

  // On a button, End and Home scroll to the bottom and the top, Page Up and Down by a page.
  for (int tab = Memo2; tab < Button1; ++tab) program.PressKey(VK_TAB);
  ASSERT_TRUE(FocusComesTo(At(Button1)));
  program.PressKey(VK_END);
  EXPECT_TRUE(WaitFor([&] {
    const Place button2 = PlaceOf(At(Button2));
    return button2.top + button2.height == ClientSizeOf(window).cy;
  }));
  program.PressKey(VK_HOME);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(At(Memo1)).top == 16; }));
  program.PressKey(VK_NEXT);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(At(Memo1)).top < 0; }));
  program.PressKey(VK_PRIOR);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(At(Memo1)).top == 16; }));
  EXPECT_EQ(program.Focus(), At(Button1));

  ::SetWindowPos(window, nullptr, 0, 0, 544, 375, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitFor([&] {
    return !ShowsScrollBar(window, WS_HSCROLL) && !ShowsScrollBar(window, WS_VSCROLL);
  }));
  const std::vector<HWND> controls = program.Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(PlaceOf(controls[i]), kLayout[i].place) << kLayout[i].text;
  }
}

TEST_F(SystemWindow, MazePressFillsTheThreeMemos) {
  SetMaze("1 1 1 1\n1 0 0 1\n1 1 0 0\n", "3", "4");
  program.Click(At(Button2));
  EXPECT_EQ(WaitForText(Memo4, "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n"),
            "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n");
  EXPECT_EQ(TextAt(Memo2), "1111\r\n1001\r\n1100\r\n");
  EXPECT_EQ(TextAt(Memo3), "0000\r\n0000\r\n0000\r\n");
  EXPECT_EQ(TextAt(Memo1), "Memo1\r\n");
}

// Text the system's own text box once fell over in under Wine: a line beginning with 0x98, a
// line wrapped to a row beginning with it, and every byte from 0x80 up.
TEST_F(SystemWindow, ViewerShowsEveryHighByteWithoutFailing) {
  std::string highBytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);
  const std::string content = "\x98 first\r\nx " + std::string(200, '\x98') + "\r\n" + highBytes + "\r\n";
  SetTextOf(At(Edit1), dir.Write("high.txt", content));
  program.Click(At(Button1));
  const std::string shown = Cp1252ToUtf8(content);
  EXPECT_EQ(WaitForText(Memo1, shown), shown);
  ::RedrawWindow(At(Memo1), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(TextAt(Memo1), shown) << "the program answers after painting it";
}

// What a screen reader gets for each control: its name, its role, and a box's text. A box is
// called by its name, not by the text it holds, however that changes.
TEST_F(SystemWindow, ScreenReadersGetEachControlsNameRoleAndText) {
  SetTextOf(At(Edit2), "12");
  struct Reading {
    Control control;
    const wchar_t* name;
    long role;
    const wchar_t* value;  // null: not a box
  };
  const Reading readings[] = {
      {Memo1, L"Memo1", ROLE_SYSTEM_TEXT, L"Memo1\r\n"},
      {Memo2, L"Memo2", ROLE_SYSTEM_TEXT, L"Memo2\r\n"},
      {Memo3, L"Memo3", ROLE_SYSTEM_TEXT, L"Memo3\r\n"},
      {Button1, L"Button1", ROLE_SYSTEM_PUSHBUTTON, nullptr},
      {Edit1, L"Edit1", ROLE_SYSTEM_TEXT, L"Edit1"},
      {Button2, L"Button2", ROLE_SYSTEM_PUSHBUTTON, nullptr},
      {Edit2, L"Edit2", ROLE_SYSTEM_TEXT, L"12"},
      {Edit3, L"Edit3", ROLE_SYSTEM_TEXT, L"Edit3"},
      {Memo4, L"Memo4", ROLE_SYSTEM_TEXT, L"Memo4\r\n"},
  };
  for (const Reading& reading : readings) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(reading.name)));
    const AccessibleClient client(At(reading.control));
    EXPECT_EQ(client.Name(), reading.name);
    EXPECT_EQ(client.Role(), reading.role);
    if (reading.value != nullptr) {
      EXPECT_EQ(client.Value(), reading.value);
    }
  }
}

TEST_F(SystemWindow, ViewerShowsTheFileInMemo1) {
  SetTextOf(At(Edit1), dir.Write("notes.txt", "caf\xE9\nsecond"));
  program.Click(At(Button1));
  EXPECT_EQ(WaitForText(Memo1, "caf\u00E9\r\nsecond\r\n"), "caf\u00E9\r\nsecond\r\n");
}

// Enter in an edit presses nothing; Enter or Space on a focused button presses it.
TEST_F(SystemWindow, EnterAndSpacePressTheFocusedButtonOnly) {
  SetMaze("0 0\n0 0\n", "2", "2");
  for (int tab = 0; tab < Edit3; ++tab) program.PressKey(VK_TAB);
  ASSERT_TRUE(FocusComesTo(At(Edit3)));
  program.PressKey(VK_RETURN);
  program.PressKey(VK_TAB, true);
  program.PressKey(VK_TAB, true);
  // The keys are taken in turn: by the time the focus is on, Enter is long done.
  ASSERT_TRUE(FocusComesTo(At(Button2)));
  EXPECT_EQ(TextAt(Memo4), "Memo4\r\n");
  program.PressKey(VK_RETURN);
  EXPECT_EQ(WaitForText(Memo4, "top=-1\r\n\r\n"), "top=-1\r\n\r\n");

  SetTextOf(At(Edit1), dir.Write("notes.txt", "spaced"));
  program.PressKey(VK_TAB, true);
  program.PressKey(VK_TAB, true);
  ASSERT_TRUE(FocusComesTo(At(Button1)));
  program.PressKey(VK_SPACE);
  EXPECT_EQ(WaitForText(Memo1, "spaced\r\n"), "spaced\r\n");
}

struct ErrorCase {
  const char* name;
  std::string maze;  // empty: Edit1 names `missingFile`
  std::string missingFile;
  const char* rows;
  const char* cols;
  std::string shown;
  std::string memo2After;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxes : public SystemWindow, public testing::WithParamInterface<ErrorCase> {};

// Each error shows in the program's box, titled with the program's name; once the box is
// closed the focus is back on the button and the window goes on.
TEST_P(ErrorBoxes, ShowInABoxAndTheWindowGoesOn) {
  const ErrorCase& c = GetParam();
  if (c.maze.empty()) {
    SetTextOf(At(Edit1), c.missingFile);
  } else {
    SetMaze(c.maze, c.rows, c.cols);
  }
  program.Click(At(Button2));
  HWND const box = program.WaitForBox();
  ASSERT_NE(box, nullptr);
  const BoxContent content = ReadBox(box);
  EXPECT_EQ(content.title, "maze");
  EXPECT_EQ(content.text, c.shown);
  EXPECT_EQ(content.buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(content.errorIcon);
  EXPECT_FALSE(::IsWindowEnabled(program.Window())) << "the box is modal";
  EXPECT_LE(PlaceOf(box).width, ::GetSystemMetrics(SM_CXSCREEN));
  ASSERT_TRUE(CloseBox(box));

  EXPECT_TRUE(WaitFor([&] { return program.Focus() == At(Button2); }));
  EXPECT_EQ(TextAt(Memo2), c.memo2After);
  SetMaze("0 0\n0 0\n", "2", "2");
  program.Click(At(Button2));
  EXPECT_EQ(WaitForText(Memo4, "top=-1\r\n\r\n"), "top=-1\r\n\r\n");
}

const std::string kLongName = "<b>" + std::string(300, 'n') + "</b> &amp; &&.txt";

INSTANTIATE_TEST_SUITE_P(
    EveryError, ErrorBoxes,
    testing::Values(ErrorCase{"FileError", "", "caf\u00E9-missing.txt", "1", "1",
                              "Cannot open file caf\u00E9-missing.txt.", ""},
                    ErrorCase{"LongNameWithMarkup", "", kLongName, "1", "1",
                              "Cannot open file " + kLongName + ".", ""},
                    ErrorCase{"ConvertError", "0 0", "", "x", "2",
                              "'x' is not a valid integer value.", ""},
                    ErrorCase{"ListError", "1 1 1 1 0 1 1 1", "", "3", "3",
                              "List index out of bounds (8)", "111\r\n101\r\n11"}),
    [](const auto& info) { return std::string(info.param.name); });

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string EveryHighCharacter() {
  std::string bytes;
  for (int c = 0x80; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  return Cp1252ToUtf8(bytes);
}

std::string ManyWords() {
  std::string words;
  for (int i = 0; i < 300; ++i) words += "word" + std::to_string(i) + ' ';
  return words + "end";
}

struct MessageCase {
  const char* name;
  std::string fileName;  // that Edit1 names; the box says it cannot be opened
  bool scrolls;          // on a 1024 x 768 screen
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxMessages : public SystemWindow, public testing::WithParamInterface<MessageCase> {};

// However long the message, the box and its OK button lie within the work area, the message
// scrolls only when it must, and the box shows and copies it as it stands: all of it by Ctrl+C,
// or the part selected.
TEST_P(ErrorBoxMessages, FitTheWorkAreaAndShowAndCopyAsTheyStand) {
  const MessageCase& c = GetParam();
  const std::string message = "Cannot open file " + c.fileName + ".";
  SetTextOf(At(Edit1), c.fileName);
  program.Click(At(Button1));
  HWND const box = program.WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ReadBox(box).text, message);

  RECT workArea{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_TRUE(Contains(workArea, ScreenRectOf(box)));
  EXPECT_TRUE(Contains(workArea, ScreenRectOf(::GetDlgItem(box, IDOK))));
  HWND const shown = MessageOf(box);
  EXPECT_EQ((::GetWindowLongW(shown, GWL_STYLE) & WS_VSCROLL) != 0, c.scrolls);

  EXPECT_EQ(CopyWithControlC(), message) << "Ctrl+C copies the whole message";

  const std::u16string wide = Utf8ToUtf16(message).value();
  ::SendMessageW(shown, EM_SETSEL, 17, 40);
  EXPECT_EQ(CopyWithControlC(), Utf16ToUtf8(wide.substr(17, 23))) << "a part copies as that part";
  ASSERT_TRUE(CloseBox(box));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ErrorBoxMessages,
    testing::Values(MessageCase{"Short", "short-name.txt", false},
                    MessageCase{"LongWithBlanks", ManyWords(), false},
                    MessageCase{"LongNameWithoutBlanks", std::string(5000, 'n'), true},
                    MessageCase{"HighCharacters", EveryHighCharacter(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemWindow, ClosingEndsTheProgramWithZero) { EXPECT_EQ(program.CloseAndWait(), 0); }

TEST_F(SystemWindow, ClosingWhileAnErrorBoxIsUpClosesTheBoxAndEnds) {
  program.Click(At(Button2));  // Edit1 names no file
  ASSERT_NE(program.WaitForBox(), nullptr);
  EXPECT_EQ(program.CloseAndWait(), 0);
}

// The memo holds 8-bit text: a character typed that the code page lacks is held, and shown,
// as "?", and typing goes on after it.
TEST_F(SystemWindow, Memo1ShowsACharacterTheCodePageLacksAsAQuestionMark) {
  program.Type("\u0416\u00E9");
  EXPECT_EQ(WaitForText(Memo1, "?\u00E9Memo1\r\n"), "?\u00E9Memo1\r\n");
}

// Far beyond the 30,000 characters a system edit control takes unless told otherwise.
TEST_F(SystemWindow, Memo1ShowsALargeFileAndTakesTypingBeyondIt) {
  std::string line(99, 'x');
  std::string content;
  for (int i = 0; i < 2000; ++i) content += line + "\r\n";
  SetTextOf(At(Edit1), dir.Write("large.txt", content));
  program.Click(At(Button1));
  ASSERT_TRUE(WaitFor([&] { return TextAt(Memo1).size() == content.size(); }));
  for (int tab = Memo1; tab < Button1; ++tab) program.PressKey(VK_TAB, true);  // from Button1
  ASSERT_TRUE(FocusComesTo(At(Memo1)));
  ::PostMessageW(At(Memo1), EM_SETSEL, content.size(), content.size());
  program.Type("end");
  EXPECT_EQ(WaitForText(Memo1, content + "end").size(), content.size() + 3);
}

struct ShowCase {
  const char* name;
  WORD showCommand;
  bool maximised;
  bool minimised;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class ShowCommands : public testing::TestWithParam<ShowCase> {};

// The window opens as the program was asked to start: by a shortcut's setting, say.
TEST_P(ShowCommands, OpenTheWindowAsAsked) {
  ScratchDirectory dir;
  ProgramWindow program(MAZE_PROGRAM, dir.Path().string(), GetParam().showCommand);
  EXPECT_TRUE(WaitFor([&] { return ::IsZoomed(program.Window()) == GetParam().maximised; }));
  EXPECT_EQ(::IsIconic(program.Window()) != FALSE, GetParam().minimised);
  EXPECT_EQ(program.CloseAndWait(), 0);
}

INSTANTIATE_TEST_SUITE_P(StartedSo, ShowCommands,
                         testing::Values(ShowCase{"Normal", SW_SHOWNORMAL, false, false},
                                         ShowCase{"Maximised", SW_SHOWMAXIMIZED, true, false},
                                         ShowCase{"MinimisedWithoutActivation", SW_SHOWMINNOACTIVE,
                                                  false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A memo's window shows, copies and reads aloud exactly what the memo holds, and every edit the
// user makes there is the same edit of the held text, whatever the length of its lines: driven
// by the messages the system sends it for keys, typed characters, clicks and the wheel.

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "AccessibleReading.h"
#include "AllocationLimit.h"
#include "MemoProbeWin32.h"
#include "Unit1.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/win32/Widgets.h"
#include "tests/core/MemoFixtures.h"
#include "tests/window/MemoRows.h"
#include "tests/window/WindowProbe.h"

namespace {

// The held text as a screen reader gets it: a character for each byte.
std::wstring AsAccessibleText(std::string_view held) {
  std::wstring text;
  for (const char c : held) text += static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return text;
}

// Text from outside as a memo takes it: in the code page, each line break a CR LF pair, a
// character beyond the first 65536 one "?".
std::string AsHeldText(std::wstring_view text) {
  std::string held;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    if (c == L'\r' || c == L'\n') {
      held += "\r\n";
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      held += '?';
      ++i;
    } else {
      held += static_cast<char>(UnicodeToCp1252(c).value_or('?'));
    }
  }
  return held;
}

constexpr Modifiers kControl{.control = true};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kControlShift{.control = true, .shift = true};
constexpr Modifiers kAlt{.alt = true};

// The main window as the program makes it, shown and active, with error boxes recorded instead
// of shown: one for all the tests of a suite, since Wine takes seconds to close a shown window.
// Each test starts with an empty Memo1 of no limit that has the focus.
class MemoEditing : public testing::Test {
 public:
  struct Program {
    Program() {
      application.SetErrorBoxPresenter([this](const ErrorBox& box) { errorBoxes.push_back(box.text); });
      application.CreateForm(Form1);
    }
    TApplication application{SW_SHOWNORMAL};
    std::vector<std::string> errorBoxes;
  };

  static void SetUpTestSuite() {
    program = std::make_unique<Program>();
    ASSERT_TRUE(ShowActive(*Form1));
  }
  static void TearDownTestSuite() { program.reset(); }

  void SetUp() override {
    ASSERT_NE(program, nullptr);
    memo.SetMaxLength(0);
    Hold("");
    ::SetFocus(window);
    LetWidgetsCatchUp();
    program->errorBoxes.clear();
  }

  static std::vector<std::string>& ErrorTexts() { return program->errorBoxes; }

  void Hold(const std::string& text) {
    memo.SetText(text);
    LetWidgetsCatchUp();
  }

  void Key(WORD virtualKey, Modifiers held = {}) { PressKey(window, virtualKey, held); }
  void Type(std::wstring_view units) { TypeUnits(window, units); }
  MemoView& View() { return widget.View(); }
  // A point of the client area where the text's area has `point`.
  POINT InClient(MemoView::Point point) const {
    const POINT origin = widget.TextOrigin();
    return {origin.x + point.x, origin.y + point.y};
  }

  // The memo holds `held`, its layout has the rows of that text, it draws the rows on show
  // where the layout has them, and a screen reader reads that text.
  void ExpectShowsAndReads(const std::string& held) {
    EXPECT_TRUE(memo.Text() == held) << "held " << memo.Text().size() << " bytes, " << held.size()
                                     << " expected";
    EXPECT_TRUE(RowsOf(View()) == AsShownRows(held));
    EXPECT_EQ(DrawnRows(window), RowsOnShow(widget));
    EXPECT_TRUE(accessible.Value() == AsAccessibleText(held));
  }

  static inline std::unique_ptr<Program> program;
  TMemo& memo = *Form1->Memo1;
  MemoWidget& widget = Form1->Memo1->Widget();
  HWND window = widget.Handle();
  AccessibleClient accessible{window};
};

// A line far longer than a screen or a kilobyte, with no blank in it.
std::string LongLine(std::size_t length) {
  std::string line;
  for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + i % 26);
  return line;
}

const std::string kLine = LongLine(100'000);

std::string Without(std::string text, std::size_t at, std::size_t count) {
  return text.erase(at, count);
}

// What a long line once did to a memo, each with the text that shows it.
struct LongLineCase {
  const char* name;
  std::string text;
  std::function<void(MemoEditing&)> act;
  std::string held;          // what the memo holds afterwards
  std::string copied = "-";  // what the clipboard holds, as held text; "-" when not looked at
};

void PrintTo(const LongLineCase& c, std::ostream* out) { *out << c.name; }

const LongLineCase kLongLineCases[] = {
    {"Ctrl+A and Ctrl+C", kLine,
     [](MemoEditing& t) {
       t.Key('A', kControl);
       t.Key('C', kControl);
     },
     kLine, kLine},
    {"a selection across 4096 copied with Ctrl+Insert", kLine,
     [](MemoEditing& t) {
       t.View().Select({4090, 4102});
       t.Key(VK_INSERT, kControl);
     },
     kLine, kLine.substr(4090, 12)},
    {"Backspace after the 4097th character and Alt+Backspace", kLine,
     [](MemoEditing& t) {
       t.View().Select({4097, 4097});
       t.Key(VK_BACK);
       t.Key(VK_BACK, kAlt);
     },
     kLine},
    {"Right 4097 times and Backspace take the 4097th character", kLine,
     [](MemoEditing& t) {
       for (int i = 0; i < 4097; ++i) t.Key(VK_RIGHT);
       t.Key(VK_BACK);
     },
     Without(kLine, 4096, 1)},
    {"Ctrl+A, Delete and Ctrl+Z", kLine,
     [](MemoEditing& t) {
       t.Key('A', kControl);
       t.Key(VK_DELETE);
       t.Key('Z', kControl);
     },
     kLine},
    {"Shift+Delete across a boundary and Shift+Insert", kLine,
     [](MemoEditing& t) {
       t.View().Select({4000, 9000});
       t.Key(VK_DELETE, kShift);
       t.Key(VK_INSERT, kShift);
     },
     kLine, kLine.substr(4000, 5000)},
    {"Ctrl+Z and Ctrl+Y of a paste", kLine,
     [](MemoEditing& t) {
       t.View().Select({4000, 9000});
       t.Key('C', kControl);
       t.View().Select({0, 0});
       t.Key('V', kControl);
       t.Key('Z', kControl);
       t.Key('Y', kControl);
     },
     kLine.substr(4000, 5000) + kLine, kLine.substr(4000, 5000)},
    {"Enter after the 4096th character is one break", kLine,
     [](MemoEditing& t) {
       t.View().Select({4096, 4096});
       t.Type(L"\r");
     },
     kLine.substr(0, 4096) + "\r\n" + kLine.substr(4096)},
    {"Ctrl+Shift+Right across a word longer than 4096", LongLine(10000) + " end",
     [](MemoEditing& t) {
       t.Key(VK_RIGHT, kControlShift);
       t.Key('X', kControl);
     },
     "end", LongLine(10000) + " "},
    {"characters outside the code page typed into a long line", kLine,
     [](MemoEditing& t) {
       t.View().Select({5000, 5000});
       t.Type(L"\u0142\xD83D\xDE00\u00E9");
     },
     kLine.substr(0, 5000) + "??\xE9" + kLine.substr(5000)},
    {"Ctrl+End and typing at the end of a long line", kLine,
     [](MemoEditing& t) {
       t.Key(VK_END, kControl);
       t.Type(L"end");
       t.Key(VK_PRIOR);
       t.Key(VK_PRIOR);
       t.Key(VK_NEXT);
     },
     kLine + "end"},
    {"a word selected by a double click and cut", "first " + kLine + " last",
     [](MemoEditing& t) {
       ClickAt(t.window, t.InClient({2, t.View().Metrics().lineHeight + 2}), true);
       t.Key('X', kControl);
     },
     "first  last", kLine},
    {"a drag across rows and Ctrl+C", kLine,
     [](MemoEditing& t) {
       const int lineHeight = t.View().Metrics().lineHeight;
       DragBetween(t.window, t.InClient({0, 1}), t.InClient({0, 2 * lineHeight + 1}));
       t.Key('C', kControl);
     },
     kLine, "-"},
};

class LongLines : public MemoEditing, public testing::WithParamInterface<LongLineCase> {};

TEST_P(LongLines, HoldShowCopyAndReadAloudTheSameText) {
  const LongLineCase& c = GetParam();
  PutOnClipboardFromOutside(L"before");
  Hold(c.text);
  c.act(*this);
  ExpectShowsAndReads(c.held);
  if (c.copied != "-") {
    EXPECT_TRUE(ClipboardText() == AsWindowsText(c.copied));
  }
}

INSTANTIATE_TEST_SUITE_P(MemoEditing, LongLines, testing::ValuesIn(kLongLineCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MemoEditing, ADragAcrossRowsSelectsWhatItCrosses) {
  Hold(kLine);
  const int lineHeight = View().Metrics().lineHeight;
  DragBetween(window, InClient({0, 1}), InClient({0, 2 * lineHeight + 1}));
  const std::size_t thirdRow = View().Layout().RowAt(View().Layout().RowAt(0).next).next;
  EXPECT_EQ(View().Selected(), (Selection{0, thirdRow}));
}

// Bytes whose glyphs once brought the system's text layout down under Wine: a line that begins
// with 0x98, one that reaches it by wrapping, and every byte from 0x80 up, on rows of their own
// and drawn on the screen.
TEST_F(MemoEditing, ShowsEveryHighByteAndRowsStartingWithTilde) {
  std::string highBytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);
  const std::string text = "\x98 starts this line\r\nx " + std::string(300, '\x98') + "\r\n" +
                           highBytes + highBytes + "\r\n";
  Hold(text);
  int rowsStartingWithTilde = 0;
  for (Row row = View().Layout().RowAt(0); !row.Last(); row = View().Layout().RowAt(row.next)) {
    if (row.start < row.end && text[row.start] == '\x98') ++rowsStartingWithTilde;
  }
  EXPECT_GE(rowsStartingWithTilde, 2);
  for (int page = 0; page < 8; ++page) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(DrawnRows(window), RowsOnShow(widget)) << "page " << page;
    Key(VK_NEXT);
  }
  ExpectShowsAndReads(text);
}

// A memo measures the font it is given, as a window scaled for the screen gives a larger one,
// and lays out and draws its text in it.
TEST_F(MemoEditing, MeasuresAndDrawsInTheFontItIsGiven) {
  Hold(kLine.substr(0, 2000) + "\r\nWide MW and narrow il\r\n");
  const int shownInGuiFont = static_cast<int>(View().VisibleRows().size());
  HFONT const large = ::CreateFontW(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH, L"Tahoma");
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
  HDC const screen = ::GetDC(nullptr);
  HGDIOBJ const previous = ::SelectObject(screen, large);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  INT widthOfM = 0;
  ::GetCharWidth32W(screen, L'M', L'M', &widthOfM);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);

  EXPECT_EQ(View().Metrics().lineHeight, metrics.tmHeight);
  EXPECT_EQ(View().Metrics().advance['M'], widthOfM);
  EXPECT_LT(static_cast<int>(View().VisibleRows().size()), shownInGuiFont);
  EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), large);
  ExpectShowsAndReads(kLine.substr(0, 2000) + "\r\nWide MW and narrow il\r\n");
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  ::DeleteObject(large);
}

TEST_F(MemoEditing, ScreenReadersGetItsNameRoleAndText) {
  Hold("caf\xE9\r\nline two");
  EXPECT_EQ(accessible.Name(), L"Memo1");
  EXPECT_EQ(accessible.Role(), ROLE_SYSTEM_TEXT);
  EXPECT_EQ(accessible.Value(), L"caf\u00E9\r\nline two");
  EXPECT_EQ(AccessibleClient(Form1->Memo4->Widget().Handle()).Name(), L"Memo4");
}

// The edit menu of the system's own text boxes, on a right click or the menu key: each command
// enabled when it can do something, and the one chosen done.
TEST_F(MemoEditing, OffersTheEditMenuOfTheSystemsTextBoxes) {
  Hold("one two");
  View().Select({0, 3});
  Key(VK_DELETE);
  View().Select({0, 2});
  PutOnClipboardFromOutside(L"pasted");
  std::vector<std::wstring> items;
  // The menu's own loop runs the task once the menu shows: it reads the items and picks one.
  const auto readAndPick = [&items](wchar_t mnemonic) {
    RunSoon([&items, mnemonic] {
      HWND const shown = ::FindWindowW(L"#32768", nullptr);
      const auto menu = reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0));
      for (int item = 0; item < ::GetMenuItemCount(menu); ++item) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(item), text, 64, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
        items.push_back((state & MF_SEPARATOR) != 0 ? L"-"
                                                    : std::wstring(text) + ((state & MF_GRAYED) != 0 ? L" (grey)" : L""));
      }
      ::PostMessageW(shown, WM_CHAR, mnemonic, 0);
    });
  };
  readAndPick(L't');
  ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(-1, -1));
  EXPECT_EQ(items, (std::vector<std::wstring>{L"&Undo", L"-", L"Cu&t", L"&Copy", L"&Paste",
                                               L"&Delete", L"-", L"Select &All"}));
  EXPECT_EQ(memo.Text(), "wo");
  EXPECT_EQ(ClipboardText(), L" t");

  items.clear();
  Hold("");
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
  readAndPick(L'a');
  ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(-1, -1));
  EXPECT_EQ(items, (std::vector<std::wstring>{L"&Undo (grey)", L"-", L"Cu&t (grey)",
                                               L"&Copy (grey)", L"&Paste (grey)",
                                               L"&Delete (grey)", L"-", L"Select &All (grey)"}));
}

// Tab and Enter as the dialog handling of the window meets them: Enter is the memo's, a line
// break; Tab and Shift+Tab move on and type nothing.
TEST_F(MemoEditing, TakesEnterAndLeavesTabToTheWindow) {
  const auto code = [&](WORD key) {
    MSG message{window, WM_KEYDOWN, key, 0, 0, {}};
    return ::SendMessageW(window, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message));
  };
  EXPECT_TRUE(code(VK_RETURN) & DLGC_WANTMESSAGE);
  EXPECT_FALSE(code(VK_TAB) & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL));
  Hold("text");
  Key(VK_TAB);
  EXPECT_EQ(::GetFocus(), Form1->Memo2->Widget().Handle());
  PressKey(Form1->Memo2->Widget().Handle(), VK_TAB, kShift);
  Type(L"\t");
  EXPECT_EQ(memo.Text(), "text");
  EXPECT_EQ(::GetFocus(), window);
}

TEST_F(MemoEditing, TakesNoMoreTypingOrPastingThanItsCapacity) {
  memo.SetMaxLength(8);
  Hold("abc\r\n");
  Key(VK_END, kControl);
  Type(L"defgh");
  EXPECT_EQ(memo.Text(), "abc\r\ndef");
  PutOnClipboardFromOutside(L"xyz");
  Key('V', kControl);
  ExpectShowsAndReads("abc\r\ndef");
}

TEST_F(MemoEditing, PastesAnotherProgramsLineBreaksAsPairs) {
  Hold("");
  PutOnClipboardFromOutside(L"a\nb\r\nc\rd\u20AC\xD83D\xDE00");
  Key('V', kControl);
  EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd\x80?");
}

// Copying a large memo's whole text and pasting a larger text find no memory: each shows the
// error box, and the memo holds, shows and reads aloud what it did, and the clipboard keeps its
// text; the memo goes on taking typing, a deletion of everything and its undoing.
TEST_F(MemoEditing, CopyAndPasteWithoutMemoryLeaveTheMemoAndTheClipboardAsTheyWere) {
  const std::string line = std::string(99, 'a') + "\r\n";
  std::string lines;
  while (lines.size() < (std::size_t{1} << 20)) lines += line;
  Hold(lines);
  const std::wstring outside(2'000'000, L'c');
  PutOnClipboardFromOutside(outside);
  // The held text, without a copy, which would take memory.
  const auto held = [this] { return View().Text(); };
  {
    // Room to type and to undo, not to copy the text again or to take the clipboard's.
    const AllocationLimit limit(std::size_t{3} << 19);
    Key('A', kControl);
    Key('C', kControl);
    EXPECT_TRUE(held() == lines);
    Key('V', kControl);
    EXPECT_TRUE(held() == lines);
    Key(VK_END, kControl);
    Type(L"typed");
    EXPECT_EQ(held().size(), lines.size() + 5);
    Key('A', kControl);
    Key(VK_DELETE);
    EXPECT_TRUE(held().empty());
    Key('Z', kControl);
  }
  EXPECT_EQ(ErrorTexts(), (std::vector<std::string>{"Out of memory.", "Out of memory."}));
  ExpectShowsAndReads(lines + "typed");
  EXPECT_TRUE(ClipboardText() == outside);
}

// Random edits of every kind the keyboard, the clipboard and the mouse make, on text with short
// lines and lines of thousands of characters: after each step the memo holds what a plain
// string edited the same way holds, has the rows of it, draws the rows on show where they are
// (looked at every few steps), reads it aloud, and what it copied is on the clipboard; undo and redo only ever give back
// texts that were there. MEMO_MODEL_STEPS and MEMO_MODEL_SEED make a longer or another run.
TEST_F(MemoEditing, HoldsShowsCopiesAndReadsTheSameTextThroughRandomEdits) {
  const char* const stepsAsked = std::getenv("MEMO_MODEL_STEPS");
  const char* const seedAsked = std::getenv("MEMO_MODEL_SEED");
  const int steps = stepsAsked != nullptr ? std::atoi(stepsAsked) : 0;
  const int seed = seedAsked != nullptr ? std::atoi(seedAsked) : 0;
  std::mt19937 random(static_cast<unsigned>(seed > 0 ? seed : 1234));
  const auto pick = [&](int below) { return std::uniform_int_distribution(0, below - 1)(random); };

  std::string start;
  for (int line = 0; line < 12; ++line) {
    start += pick(3) == 0 ? LongLine(6000) : "short line " + std::to_string(line);
    start += line % 5 == 4 ? "\r\n\r\n" : "\r\n";
  }
  start += "last words, on a line of their own";
  Hold(start);
  PutOnClipboardFromOutside(L"on the clipboard\r\n");
  std::wstring copied = ClipboardText();

  TextHistory history(start);
  RECT client{};
  ::GetClientRect(window, &client);
  const auto randomPoint = [&] { return POINT{pick(client.right), pick(client.bottom)}; };
  struct Move {
    WORD key;
    Modifiers held;
  };
  const Move moves[] = {
      {VK_RIGHT, {}},      {VK_LEFT, {}},          {VK_DOWN, {}},          {VK_UP, {}},
      {VK_RIGHT, kControl}, {VK_LEFT, kControl},   {VK_HOME, {}},          {VK_END, {}},
      {VK_NEXT, {}},       {VK_PRIOR, {}},         {VK_RIGHT, kShift},     {VK_UP, kShift},
      {VK_RIGHT, kControlShift}, {VK_END, kShift}, {VK_LEFT, kControlShift}, {VK_NEXT, kShift},
      {VK_HOME, kControl}, {VK_END, kControl},
  };
  const std::wstring typed[] = {L"x", L" ", L"\u00E9", L"\u0142", L"\xD83D\xDE00", L"\u20AC"};
  const std::wstring outsideTexts[] = {L"from\rthe\r\nother\nprogram\u20AC", std::wstring(9000, L'w'),
                                       L"\r\n"};

  for (int step = 0; step < (steps > 0 ? steps : 3000); ++step) {
    ExpectedEdit expected(history.Now(), View().Selected());
    std::string& model = expected.text;
    const std::size_t from = expected.from, to = expected.to, cursor = expected.cursor;
    const bool selected = expected.selected;
    enum { kEdit, kUndo, kRedo, kNoEdit } made = kEdit;
    switch (pick(20)) {
      case 0:
      case 1: {
        const std::wstring& units = typed[pick(std::size(typed))];
        Type(units);
        expected.ReplaceSelection(AsHeldText(units));
        break;
      }
      case 2:
        Type(L"\r");
        expected.ReplaceSelection("\r\n");
        break;
      case 3:
        Key(VK_BACK, pick(2) == 0 ? kShift : Modifiers{});
        expected.Erase(PreviousStep(model, cursor), cursor);
        break;
      case 4:
        Key(VK_DELETE);
        expected.Erase(cursor, NextStep(model, cursor));
        break;
      case 5:
        Key(VK_BACK, kControl);
        expected.Erase(PreviousWordStart(model, cursor), cursor);
        break;
      case 6:
        Key(VK_DELETE, kControl);
        expected.Erase(cursor, NextWordStart(model, cursor));
        break;
      case 7:
        if (pick(2) == 0) {
          Key('C', kControl);
        } else {
          Key(VK_INSERT, kControl);
        }
        if (selected) copied = AsWindowsText(model.substr(from, to - from));
        made = kNoEdit;
        break;
      case 8:
        if (pick(2) == 0) {
          Key('X', kControl);
        } else {
          Key(VK_DELETE, kShift);
        }
        if (selected) {
          copied = AsWindowsText(model.substr(from, to - from));
          expected.ReplaceSelection("");
        }
        break;
      case 9:
        if (pick(2) == 0) {
          Key('V', kControl);
        } else {
          Key(VK_INSERT, kShift);
        }
        expected.ReplaceSelection(AsHeldText(copied));
        break;
      case 10:
        if (pick(2) == 0) {
          Key('Z', kControl);
        } else {
          Key(VK_BACK, kAlt);
        }
        made = kUndo;
        break;
      case 11:
        if (pick(2) == 0) {
          Key('Y', kControl);
        } else {
          Key('Z', kControlShift);
        }
        made = kRedo;
        break;
      case 12:
      case 13: {
        const Move& move = moves[pick(std::size(moves))];
        Key(move.key, move.held);
        made = kNoEdit;
        break;
      }
      case 14:
        if (pick(4) == 0) {
          Key('A', kControl);
        } else {
          ClickAt(window, randomPoint(), false, pick(3) == 0);
        }
        made = kNoEdit;
        break;
      case 15:
        ClickAt(window, randomPoint(), true);
        made = kNoEdit;
        break;
      case 16:
        DragBetween(window, randomPoint(), randomPoint());
        made = kNoEdit;
        break;
      case 17:
        PutOnClipboardFromOutside(outsideTexts[pick(std::size(outsideTexts))]);
        copied = ClipboardText();
        made = kNoEdit;
        break;
      default:
        TurnWheel(window, pick(2) == 0);
        made = kNoEdit;
    }
    const std::string now = memo.Text();
    if (made == kEdit) {
      ASSERT_TRUE(now == model) << "step " << step << ": held " << now.size() << " bytes, "
                                << model.size() << " expected";
      history.Edited(now);
    } else if (made == kNoEdit) {
      ASSERT_TRUE(now == history.Now()) << "step " << step;
    } else {
      ASSERT_TRUE(made == kUndo ? history.Undone(now) : history.Redone(now)) << "step " << step;
    }
    ASSERT_TRUE(RowsOf(View()) == AsShownRows(now)) << "step " << step;
    // Recording what is drawn takes a metafile, which costs Wine milliseconds: every few steps.
    if (step % 8 == 0) {
      ASSERT_EQ(DrawnRows(window), RowsOnShow(widget)) << "step " << step;
    }
    ASSERT_TRUE(accessible.Value() == AsAccessibleText(now)) << "step " << step;
    ASSERT_TRUE(ClipboardText() == copied) << "step " << step;
    ASSERT_TRUE(IsStep(now, View().Selected().cursor) && IsStep(now, View().Selected().anchor));
    ASSERT_TRUE(ErrorTexts().empty()) << "step " << step << ": " << ErrorTexts().front();
  }
}

}  // namespace

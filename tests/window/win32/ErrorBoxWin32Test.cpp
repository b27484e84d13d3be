// The error box as the Windows back end shows it, in the test's own program: looked at, copied
// from and closed from another thread, as a user would, while the box runs its modal loop.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "AccessibleReading.h"
#include "KeyboardInput.h"
#include "MemoProbeWin32.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/ErrorBox.h"

namespace {

bool WaitFor(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The visible dialog window of a thread, if it has one.
HWND BoxOf(DWORD thread) {
  HWND found = nullptr;
  ::EnumThreadWindows(
      thread,
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t name[16] = {};
        ::GetClassNameW(window, name, 16);
        if (!::IsWindowVisible(window) || ::lstrcmpW(name, L"#32770") != 0) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND MessageOf(HWND box) { return ::FindWindowExW(box, nullptr, L"Edit", nullptr); }

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void EmptyTheClipboard() {
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

// What a copy put on the clipboard once it came; empty when nothing came.
std::wstring CopiedText() {
  std::wstring text;
  WaitFor([&] {
    text = ClipboardText();
    return !text.empty() && text != kClipboardNotOpened;
  });
  return text;
}

// Copies with Ctrl+C at the keyboard; gives what the clipboard then holds.
std::wstring CopyWithControlC() {
  EmptyTheClipboard();
  PressKey('C', VK_CONTROL);
  return CopiedText();
}

// Shows the box and hands it to `look`, on another thread, once it is up; the box is closed
// with OK after, should `look` leave it up. What `look` finds is kept for the test's thread to
// check.
void ShowAndLook(const ErrorBox& box, const std::function<void(HWND)>& look) {
  const DWORD thread = ::GetCurrentThreadId();
  std::thread looker([&] {
    HWND shown = nullptr;
    if (!WaitFor([&] { return (shown = BoxOf(thread)) != nullptr; })) return;
    // Keys go to the active window: on a busy machine the box may show a moment before it is.
    WaitFor([&] { return ::GetForegroundWindow() == shown; });
    look(shown);
    if (::IsWindow(shown)) ::PostMessageW(::GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
  });
  ShowModalErrorBox(box);
  looker.join();
}

std::string EveryHighByte() {
  std::string bytes;
  for (int c = 0x80; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  return bytes;
}

std::string ManyWords() {
  std::string words;
  for (int i = 0; i < 200; ++i) words += "word" + std::to_string(i) + ' ';
  return words;
}

std::string ManyLines() {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\r\n";
  return lines;
}

struct MessageCase {
  const char* name;
  std::string message;
  bool scrolls;  // on a 1024 x 768 screen
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxMessages : public testing::TestWithParam<MessageCase> {};

struct Seen {
  bool found = false;
  std::wstring title;
  std::wstring text;
  std::wstring readAloud;
  bool boxFits = false;
  bool okFits = false;
  bool scrolls = false;
  std::wstring copied;
  std::wstring partCopied;
};

// However long the message, the box and its OK button lie within the work area, the message
// scrolls only when it must, and the box shows, reads aloud and copies it as it stands: all of
// it by Ctrl+C, or the part selected. Line breaks of any kind show, and copy, as CR LF pairs.
TEST_P(ErrorBoxMessages, FitTheWorkAreaAndShowAndCopyAsTheyStand) {
  const MessageCase& c = GetParam();
  Seen seen;
  ShowAndLook({"maze", c.message}, [&](HWND box) {
    seen.found = true;
    seen.title = TextOf(box);
    HWND const message = MessageOf(box);
    seen.text = TextOf(message);
    seen.readAloud = AccessibleClient(message).Value();
    RECT workArea{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    seen.boxFits = Contains(workArea, ScreenRectOf(box));
    seen.okFits = Contains(workArea, ScreenRectOf(::GetDlgItem(box, IDOK)));
    seen.scrolls = (::GetWindowLongW(message, GWL_STYLE) & WS_VSCROLL) != 0;
    seen.copied = CopyWithControlC();
    ::SendMessageW(message, EM_SETSEL, 2, 9);
    seen.partCopied = CopyWithControlC();
  });
  const std::wstring expected = AsWindowsText(c.message);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.title, L"maze");
  EXPECT_EQ(seen.text, expected);
  EXPECT_EQ(seen.readAloud, expected) << "a screen reader reads it";
  EXPECT_TRUE(seen.boxFits);
  EXPECT_TRUE(seen.okFits);
  EXPECT_EQ(seen.scrolls, c.scrolls);
  EXPECT_EQ(seen.copied, expected) << "Ctrl+C copies the whole message";
  EXPECT_EQ(seen.partCopied, expected.substr(2, 7)) << "a part copies as that part";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ErrorBoxMessages,
    testing::Values(
        MessageCase{"Short", "Cannot open file Edit1.", false},
        MessageCase{"LongWithBlanks", "Cannot open file " + ManyWords() + "end.", false},
        MessageCase{"LongNameWithoutBlanks", "Cannot open file " + std::string(5000, 'n') + ".", true},
        MessageCase{"VeryManyLines", ManyLines() + "end.", true},
        MessageCase{"LineBreaks", "a\r\nb\nc\rd\r\n\r\nf.", false},
        MessageCase{"HighBytes", "Cannot open file " + EveryHighByte() + ".", false},
        MessageCase{"ControlCharacters", "a\tb\x01" "c\x1F" "d\x0B" "e\x0C" "f.", false},
        MessageCase{"Markup", "Cannot open file <b>a</b> &amp; &&d &#65;.", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program (here, another thread) that holds the clipboard for a moment when Ctrl+C is
// pressed does not lose the copy: the box asks again, for the whole message and for a part.
TEST(ErrorBoxCopy, WaitsForAProgramThatHoldsTheClipboardForAMoment) {
  const std::string message = "Cannot open file held.txt.";
  std::wstring copied;
  std::wstring partCopied;
  ShowAndLook({"maze", message}, [&](HWND box) {
    const auto copyWhileHeld = [] {
      EmptyTheClipboard();
      std::thread holder([] {
        if (!::OpenClipboard(nullptr)) return;
        PressKey('C', VK_CONTROL);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::CloseClipboard();
      });
      holder.join();
      return CopiedText();
    };
    copied = copyWhileHeld();
    ::SendMessageW(MessageOf(box), EM_SETSEL, 12, 16);
    partCopied = copyWhileHeld();
  });
  EXPECT_EQ(copied, L"Cannot open file held.txt.");
  EXPECT_EQ(partCopied, L"file");
}

class ErrorBoxKeys : public testing::TestWithParam<WORD> {};

TEST_P(ErrorBoxKeys, CloseTheBox) {
  bool closed = false;
  ShowAndLook({"maze", "Out of memory."}, [&](HWND box) {
    PressKey(GetParam());
    closed = WaitFor([box] { return !::IsWindow(box); });
  });
  EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(EnterEscapeAndSpace, ErrorBoxKeys,
                         testing::Values(VK_RETURN, VK_ESCAPE, VK_SPACE));

}  // namespace

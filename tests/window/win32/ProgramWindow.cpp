/*
 * Starts a separate program as a process, finds its main form window, and works with it from
 * outside. Messages to its windows go through Ask, which throws if the program hangs. Real input
 * is synthesised with SendInput. The helpers read message boxes, including whether the box's icon
 * is the system's error icon, judged by pixel comparison. The constructor returns only once the
 * form window is visible. The destructor ends the process if it is still running. WaitFor polls a
 * condition and underlies every wait here.
 */
#include "ProgramWindow.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "KeyboardInput.h"
#include "classlib/core/CodePage.h"

namespace {

// FindTopLevel matches this class, case-insensitively, to find the program's main window.
constexpr wchar_t kFormClass[] = L"TFormWindow";
// Dialog boxes, including message boxes, use this system class.
constexpr wchar_t kBoxClass[] = L"#32770";
// A program's first window in a new Wine prefix may wait that long for the prefix's fonts
// and registry to be made, on a busy machine; a window that hangs still fails, only later.
constexpr UINT kAnswerTimeoutMs = 30000;

std::wstring Wide(const std::string& utf8) {
  // The UTF-16 units are copied unit for unit; wchar_t is 16 bits on Windows.
  const std::u16string units = Utf8ToUtf16(utf8).value();
  return {units.begin(), units.end()};
}

std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  return process;
}

// The program's visible top-level window of a class, if there is one.
HWND FindTopLevel(DWORD process, const wchar_t* className) {
  // A captureless lambda cannot capture variables, so the search state reaches it through
  // EnumWindows' LPARAM.
  struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
  } search{process, className, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        // Windows of other processes and hidden windows are skipped. Returning FALSE after a match
        // stops the enumeration at the first match.
        if (ProcessOf(window) != s.process || !::IsWindowVisible(window)) return TRUE;
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (::lstrcmpiW(name, s.className) != 0) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  // SendMessageTimeoutW returns zero on timeout or failure. Throwing then makes the test fail
  // rather than block on a program that does not answer.
  if (::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                            &answer) == 0) {
    throw std::runtime_error("a window of the program does not answer");
  }
  return static_cast<LRESULT>(answer);
}

// The pixels of a screen rectangle, or of `icon` drawn on the dialog face in one that size.
using Pixels = std::vector<std::uint32_t>;

Pixels Capture(HDC source, int left, int top, int width, int height, HICON icon) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so pixel 0 is the top-left corner. Each 32-bit pixel
  // holds blue, green and red in its low three bytes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC const memory = ::CreateCompatibleDC(nullptr);
  HBITMAP const bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ const previous = ::SelectObject(memory, bitmap);
  // The icon is drawn on the dialog face colour, so it can be compared with an icon as it appears
  // inside a box.
  if (icon != nullptr) {
    const RECT all{0, 0, width, height};
    ::FillRect(memory, &all, ::GetSysColorBrush(COLOR_3DFACE));
    ::DrawIconEx(memory, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  } else {
    ::BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
  }
  ::GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  Pixels pixels(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  return pixels;
}

// Adds up the absolute differences of the three colour bytes of each pixel, ignoring the top byte.
// Only the length the two vectors share is compared.
long Distance(const Pixels& a, const Pixels& b) {
  long sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      sum += std::labs(static_cast<long>((a[i] >> shift) & 0xFF) -
                       static_cast<long>((b[i] >> shift) & 0xFF));
    }
  }
  return sum;
}

// Whether the box's icon, as it shows on the screen, is nearer the system's error icon than
// any other of the system's message icons.
bool IconLooksLikeError(HWND box) {
  HWND iconControl = nullptr;
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    // If several static icon controls are present, the last one in z-order is used.
    if (ClassOf(child) == "Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      iconControl = child;
  }
  if (iconControl == nullptr) return false;
  const int width = ::GetSystemMetrics(SM_CXICON);
  const int height = ::GetSystemMetrics(SM_CYICON);
  // The control's client origin is converted to screen coordinates, and a system-icon-sized square
  // is captured from there.
  POINT corner{0, 0};
  ::ClientToScreen(iconControl, &corner);
  HDC const screen = ::GetDC(nullptr);
  const Pixels shown = Capture(screen, corner.x, corner.y, width, height, nullptr);
  ::ReleaseDC(nullptr, screen);

  const std::array<LPCSTR, 4> icons = {IDI_ERROR, IDI_WARNING, IDI_INFORMATION, IDI_QUESTION};
  // Starting at icons.size() marks that no icon has been measured yet. On a tie the earlier icon
  // is kept, so the result is true only when the error icon, at index 0, is strictly nearest or
  // ties first.
  std::size_t nearest = icons.size();
  long nearestDistance = 0;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const long distance =
        Distance(shown, Capture(nullptr, 0, 0, width, height, ::LoadIconA(nullptr, icons[i])));
    if (nearest == icons.size() || distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  return nearest == 0;
}

// The box may show before it has drawn its icon: looked at again until it has.
bool ShowsErrorIcon(HWND box) {
  return WaitFor([box] { return IconLooksLikeError(box); }, std::chrono::seconds(5));
}

}  // namespace

// The condition is tested at least once, even with a zero timeout. It is polled every 20 ms, and
// false is returned at the first failed check after the deadline.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return Narrow(name);
}

std::string TextOf(HWND window) {
  const auto length = static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH, 0, 0));
  // One extra unit is reserved for the null that WM_GETTEXT writes. The result is then trimmed to
  // the count it reports.
  std::wstring text(length + 1, L'\0');
  const auto copied = static_cast<std::size_t>(
      Ask(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return Narrow(text);
}

void SetTextOf(HWND window, const std::string& utf8) {
  const std::wstring text = Wide(utf8);
  Ask(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TextWidthIn(HWND edit, int characters) {
  const auto place = [edit](int character) {
    // For an edit control, EM_POSFROMCHAR returns x in the low word. The cast through short keeps
    // a negative x, for a scrolled edit, negative. For example, places 12 and 40 give a width of
    // 28.
    return static_cast<int>(static_cast<short>(LOWORD(Ask(edit, EM_POSFROMCHAR, character, 0))));
  };
  return place(characters) - place(0);
}

int TextWidthInGuiFont(const std::string& text) {
  const std::wstring wide = Wide(text);
  HDC const screen = ::GetDC(nullptr);
  HGDIOBJ const previous = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  ::GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  return size.cx;
}

std::pair<int, int> SelectionOf(HWND edit) {
  const auto selection = static_cast<DWORD>(Ask(edit, EM_GETSEL, 0, 0));
  // EM_GETSEL packs the selection start in the low word and the end in the high word.
  return {LOWORD(selection), HIWORD(selection)};
}

Place PlaceOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  // A child window's screen rectangle is mapped into its parent's client coordinates. A top-level
  // window's stays in screen coordinates. Passing 2 maps both corners of the rectangle.
  if (HWND const parent = ::GetParent(window)) {
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  }
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

ProgramWindow::ProgramWindow(const std::string& program, const std::string& workingDirectory,
                             WORD showCommand) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showCommand;
  // Quoting the path keeps a program path that contains spaces as one argument.
  std::wstring commandLine = L"\"" + Wide(program) + L"\"";
  const std::wstring directory = Wide(workingDirectory);
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.c_str(), &startup, &process_)) {
    throw std::runtime_error("the program did not start: " + program);
  }
  ::WaitForInputIdle(process_.hProcess, 20000);
  // window_ is set inside the condition, so it holds the found window, or null if none showed in
  // time.
  WaitFor([this] { return (window_ = FindTopLevel(process_.dwProcessId, kFormClass)) != nullptr; });
  if (window_ == nullptr) throw std::runtime_error("the program's window did not show");
}

ProgramWindow::~ProgramWindow() {
  // A process that has already ended is left alone. A running one is terminated with code 1. Both
  // handles from CreateProcessW are closed either way.
  if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.hProcess, 1);
    ::WaitForSingleObject(process_.hProcess, 5000);
  }
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

std::vector<HWND> ProgramWindow::Controls() const {
  std::vector<HWND> controls;
  // Only direct children are listed, in z-order from the top.
  for (HWND child = ::GetWindow(window_, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(child);
  }
  return controls;
}

HWND ProgramWindow::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(process_.dwThreadId, &info);
  return info.hwndFocus;
}

// The click is posted, so this returns before the click is handled; a modal box the click opens
// does not block the caller.
void ProgramWindow::Click(HWND button) const { ::PostMessageW(button, BM_CLICK, 0, 0); }

void ProgramWindow::ClickAtScreen(POINT point) const {
  ::SetCursorPos(point.x, point.y);
  // The events carry no move flag, so they act at the cursor position that was just set.
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, inputs, sizeof(INPUT));
}

void ProgramWindow::PressKey(WORD key, bool withShift) const {
  ::PressKey(key, withShift ? VK_SHIFT : 0);
}

void ProgramWindow::PressWithControl(WORD key) const { ::PressKey(key, VK_CONTROL); }

void ProgramWindow::Type(const std::string& utf8) const {
  std::vector<INPUT> inputs;
  for (const wchar_t unit : Wide(utf8)) {
    // Each UTF-16 unit becomes a Unicode key-down and key-up pair. A character beyond the first
    // 65536 is sent as its two surrogate units. A single SendInput call keeps the events together,
    // with no other input between them.
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

HWND ProgramWindow::WaitForBox() const {
  HWND box = nullptr;
  // Returns null if no dialog of the program shows before WaitFor's timeout.
  if (!WaitFor([&] { return (box = FindTopLevel(process_.dwProcessId, kBoxClass)) != nullptr; })) {
    return nullptr;
  }
  // Keys go to the active window: on a busy machine the box may show a moment before it is.
  WaitFor([&] { return ::GetForegroundWindow() == box; });
  return box;
}

int ProgramWindow::CloseAndWait() {
  ::PostMessageW(window_, WM_CLOSE, 0, 0);
  // Returns -1 if the process has not ended within 20 seconds; otherwise it returns the process's
  // exit code.
  if (::WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  ::GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}

BoxContent ReadBox(HWND box) {
  BoxContent content;
  content.title = TextOf(box);
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Visible buttons are listed in z-order.
    if (ClassOf(child) == "Button" && ::IsWindowVisible(child)) {
      content.buttons.push_back(TextOf(child));
    }
  }
  if (HWND const message = MessageOf(box)) content.text = TextOf(message);
  // This check can take up to five seconds while the box draws its icon.
  content.errorIcon = ShowsErrorIcon(box);
  return content;
}

HWND MessageOf(HWND box) {
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Returns the box's first Edit child, or null if it has none.
    if (ClassOf(child) == "Edit") return child;
  }
  return nullptr;
}

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

std::string ClipboardText() {
  // Returns "-" both when the clipboard can't be opened and when it holds no Unicode text.
  if (!::OpenClipboard(nullptr)) return "-";
  std::string text = "-";
  if (HANDLE const data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = Narrow(units);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  // If the clipboard can't be opened, this returns and leaves it unchanged.
  if (!::OpenClipboard(nullptr)) return;
  ::EmptyClipboard();
  ::CloseClipboard();
}

bool CloseBox(HWND box) {
  HWND const ok = ::GetDlgItem(box, IDOK);
  // Returns false, with nothing posted, for a box that has no OK button. Otherwise the result says
  // whether the box was destroyed within WaitFor's timeout.
  if (ok == nullptr) return false;
  ::PostMessageW(ok, BM_CLICK, 0, 0);
  return WaitFor([box] { return !::IsWindow(box); });
}

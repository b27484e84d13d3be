#include "classlib/forms/win32/ErrorDialog.h"

#include <algorithm>
#include <string_view>

#include "classlib/core/Exceptions.h"
#include "classlib/forms/win32/DisplayScale.h"
#include "classlib/forms/win32/MemoClipboard.h"
#include "classlib/forms/win32/Win32Text.h"

namespace {

// Lengths at 96 DPI, scaled to the box's.
constexpr int kMargin = 12;  // around the box's contents
constexpr int kGap = 12;     // between the icon and the message, and above OK
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kCaretRoom = 2;  // so that the widest line fits one row with the caret after it
// A message box is easier to read when its rows are not much longer than this.
constexpr int kReadableRowCharacters = 75;
constexpr int kMessageId = 100;
constexpr int kIconId = 101;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME;

// A dialog with no controls, no menu, the dialog class and no title yet: the box adds them.
struct EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  WORD title;
};

// The part of the screen that windows may take, beside the task bar: of the screen `window`
// is on, or else the main one.
RECT WorkAreaNear(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  HMONITOR const monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
  if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// The font the system's own message boxes use.
HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return nullptr;
  }
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

struct TextMeasure {
  int widestLine = 0;
  int averageWidth = 0;
  int lineHeight = 1;
};

TextMeasure Measure(HWND window, HFONT font, const std::wstring& text) {
  HDC const dc = ::GetDC(window);
  HGDIOBJ const previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  RECT lines{0, 0, 0, 0};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &lines,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
  ::SelectObject(dc, previous);
  ::ReleaseDC(window, dc);
  return {static_cast<int>(lines.right - lines.left), static_cast<int>(metrics.tmAveCharWidth),
          std::max(1, static_cast<int>(metrics.tmHeight))};
}

// Where a piece of `length` that wants to start at `start` starts, moved so that it ends by
// `end` but never starts before `first`.
int Within(int start, int length, int first, int end) {
  return std::max(first, std::min(start, end - length));
}

}  // namespace

ErrorDialog::ErrorDialog(const ErrorBox& box, HWND owner) : message_(box.text) {
  EmptyDialogTemplate dialogTemplate{};
  dialogTemplate.header.style = kDialogStyle;
  dialogTemplate.header.dwExtendedStyle = kDialogExStyle;
  handle_ = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), &dialogTemplate.header,
                                         owner, Procedure, reinterpret_cast<LPARAM>(this));
  if (handle_ == nullptr) throw EOutOfMemory("Out of memory");
  try {
    ::SetWindowTextW(handle_, ToWide(box.title).c_str());
    font_.reset(CreateMessageFont());
    icon_ = AddControl(L"Static", SS_ICON, kIconId);
    ::SendMessageW(icon_, STM_SETICON,
                   reinterpret_cast<WPARAM>(
                       ::LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_ERROR))),
                   0);
    text_ = AddControl(L"Edit", ES_MULTILINE | ES_READONLY, kMessageId);
    ok_ = AddControl(L"Button", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
    ::SetWindowTextW(ok_, L"OK");
    // No limit, and the text right to the control's edges, as a message box's text.
    ::SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
    ::SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    FitToWorkArea(owner, ToWindowsText(message_));
  } catch (...) {
    ::DestroyWindow(handle_);
    throw;
  }
}

ErrorDialog::~ErrorDialog() { ::DestroyWindow(handle_); }

void ErrorDialog::Show() const {
  ::ShowWindow(handle_, SW_SHOW);
  ::SendMessageW(handle_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok_), TRUE);
}

bool ErrorDialog::TakeMessage(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.hwnd != handle_ && !::IsChild(handle_, message.hwnd)) return false;
  const bool copyKey = message.wParam == 'C' || message.wParam == VK_INSERT;
  if (!copyKey || ::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_SHIFT) < 0) return false;
  CopyMessage();
  return true;
}

INT_PTR CALLBACK ErrorDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(window, DWLP_USER, lParam);
    return FALSE;  // the box puts the focus on OK once it shows
  }
  auto* const dialog = reinterpret_cast<ErrorDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (dialog != nullptr && message == WM_COMMAND &&
      (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    dialog->closed_ = true;
    return TRUE;
  }
  return FALSE;
}

HWND ErrorDialog::AddControl(const wchar_t* className, DWORD style, int id) {
  HWND const control = ::CreateWindowExW(
      0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, handle_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) throw EOutOfMemory("Out of memory");
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

// The message is as wide as its widest line, up to a readable width or the work area's; as
// tall as its rows, up to what the work area leaves beside the frame and OK. Beyond that it
// scrolls.
void ErrorDialog::FitToWorkArea(HWND owner, const std::wstring& shown) {
  const RECT work = WorkAreaNear(owner != nullptr ? owner : handle_);
  const auto workWidth = static_cast<int>(work.right - work.left);
  const auto workHeight = static_cast<int>(work.bottom - work.top);
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  const auto frameWidth = static_cast<int>(frame.right - frame.left);
  const auto frameHeight = static_cast<int>(frame.bottom - frame.top);
  const int iconWidth = ::GetSystemMetrics(SM_CXICON);
  const int iconHeight = ::GetSystemMetrics(SM_CYICON);
  const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
  const TextMeasure measure = Measure(handle_, font_.get(), shown);
  const UINT dpi = DpiOf(handle_);
  const int margin = Scaled(kMargin, dpi);
  const int gap = Scaled(kGap, dpi);
  const int buttonWidth = Scaled(kButtonWidth, dpi);
  const int buttonHeight = Scaled(kButtonHeight, dpi);

  const int textLeft = margin + iconWidth + gap;
  const int widest = workWidth - frameWidth - textLeft - margin - scrollBar;
  const int width = std::max(1, std::min({measure.widestLine + Scaled(kCaretRoom, dpi),
                                          measure.averageWidth * kReadableRowCharacters, widest}));
  const int belowText = gap + buttonHeight + margin;
  const int tallest = std::max(measure.lineHeight, workHeight - frameHeight - margin - belowText);

  // The edit control wraps the message itself: its rows at that width give the height. It
  // takes the text once it has its width, as each new width lays the text out anew.
  ::MoveWindow(text_, 0, 0, width, tallest, FALSE);
  if (!::SetWindowTextW(text_, shown.c_str())) throw EOutOfMemory("Out of memory");
  const auto rows = static_cast<int>(::SendMessageW(text_, EM_GETLINECOUNT, 0, 0));
  int textWidth = width;
  int textHeight = rows * measure.lineHeight;
  if (textHeight > tallest) {
    // The scroll bar comes beside the rows, which keep their width.
    textWidth += scrollBar;
    textHeight = tallest / measure.lineHeight * measure.lineHeight;  // whole rows
    ::SetWindowLongPtrW(text_, GWL_STYLE, ::GetWindowLongPtrW(text_, GWL_STYLE) | WS_VSCROLL);
    ::SetWindowPos(text_, nullptr, 0, 0, textWidth, textHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }

  const int contentHeight = std::max(iconHeight, textHeight);
  const int clientWidth = std::max(textLeft + textWidth + margin, 2 * margin + buttonWidth);
  const int clientHeight = margin + contentHeight + belowText;
  ::MoveWindow(icon_, margin, margin, iconWidth, iconHeight, FALSE);
  ::MoveWindow(text_, textLeft, margin, textWidth, textHeight, FALSE);
  ::MoveWindow(ok_, clientWidth - margin - buttonWidth, margin + contentHeight + gap,
               buttonWidth, buttonHeight, FALSE);

  const int boxWidth = clientWidth + frameWidth;
  const int boxHeight = clientHeight + frameHeight;
  RECT around = work;
  if (owner != nullptr) ::GetWindowRect(owner, &around);
  const int left = Within(static_cast<int>(around.left + around.right - boxWidth) / 2, boxWidth,
                         static_cast<int>(work.left), static_cast<int>(work.right));
  const int top = Within(static_cast<int>(around.top + around.bottom - boxHeight) / 2, boxHeight,
                         static_cast<int>(work.top), static_cast<int>(work.bottom));
  ::SetWindowPos(handle_, nullptr, left, top, boxWidth, boxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ErrorDialog::CopyMessage() const {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  try {
    if (start == end) {
      PutOnClipboard(handle_, message_);
    } else {
      // The part selected, as the box shows it. Not the control's own copy: that asks for the
      // clipboard once, and gives up silently while another program holds it for a moment.
      const std::wstring shown = ToWindowsText(message_);
      PutOnClipboard(handle_, std::wstring_view(shown).substr(start, end - start));
    }
  } catch (...) {
    // No memory for the copy, or the clipboard held by another program: the box stays as it
    // was, and the user hears that the copy failed.
    ::MessageBeep(MB_ICONERROR);
  }
}

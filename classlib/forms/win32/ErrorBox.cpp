#include "classlib/forms/ErrorBox.h"

#include <windows.h>

#include "classlib/forms/win32/Win32Text.h"

namespace {

// The box wraps its message only where a line may break, and a long file name may hold no such
// place: it would run off the screen. Such a run gets invisible break opportunities, so that
// every character of it is shown.
constexpr std::size_t kLongestUnbrokenRun = 40;
constexpr wchar_t kZeroWidthSpace = L'\u200B';

std::wstring WithBreakOpportunities(const std::wstring& text) {
  std::wstring shown;
  shown.reserve(text.size() + text.size() / kLongestUnbrokenRun);
  std::size_t run = 0;
  for (const wchar_t c : text) {
    run = c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' ? 0 : run + 1;
    if (run > kLongestUnbrokenRun) {
      shown += kZeroWidthSpace;
      run = 1;
    }
    shown += c;
  }
  return shown;
}

}  // namespace

// The system's box shows its text as plain text.
void ShowModalErrorBox(const ErrorBox& box) {
  HWND const owner = ::GetActiveWindow();
  HWND const focused = ::GetFocus();
  // With no window of the program active, the box disables all of them.
  const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
  ::MessageBoxW(owner, WithBreakOpportunities(ToWide(box.text)).c_str(), ToWide(box.title).c_str(),
                MB_OK | MB_ICONERROR | modality);
  if (focused != nullptr && ::IsWindow(focused)) ::SetFocus(focused);
}

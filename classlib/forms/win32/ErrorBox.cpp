#include "classlib/forms/ErrorBox.h"

#include <windows.h>

#include "classlib/core/CodePage.h"
#include "classlib/forms/win32/Win32Text.h"

// The system's box shows its text as plain text.
void ShowModalErrorBox(const ErrorBox& box) {
  HWND const owner = ::GetActiveWindow();
  HWND const focused = ::GetFocus();
  // With no window of the program active, the box disables all of them.
  const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
  const std::u16string text = WithBreakOpportunities(Cp1252ToUtf16(box.text));
  ::MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()), ToWide(box.title).c_str(),
                MB_OK | MB_ICONERROR | modality);
  if (focused != nullptr && ::IsWindow(focused)) ::SetFocus(focused);
}

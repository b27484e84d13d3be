#include "classlib/forms/WindowSystem.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "classlib/core/CodePage.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/win32/Widgets.h"

std::string ExecutablePath() {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                              static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return Utf16ToUtf8(path);
}

// The window class takes the icon from the executable's resources.
void UseApplicationIcon() {}

// Tab, Shift+Tab, Enter and Space work as in a dialog: IsDialogMessage hands them to the
// window, which moves the focus or presses the focused button.
void RunUntilClosed(TForm& main, int showCommand) {
  HWND const window = main.Window().Handle();
  main.SetOnClose([] { ::PostQuitMessage(0); });
  main.Show(showCommand);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Keys a focused button leaves alone scroll the window: the keyboard reaches all of it.
    if (message.message == WM_KEYDOWN && main.Window().IsButton(::GetFocus()) &&
        main.Window().ScrollByKey(message.wParam)) {
      continue;
    }
    if (::IsDialogMessageW(window, &message)) {
      // However the dialog handling moved the focus, the control it went to comes into view.
      if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
        main.Window().ShowFocusedControl();
      }
      continue;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void ReleaseMouseCapture() { ::ReleaseCapture(); }

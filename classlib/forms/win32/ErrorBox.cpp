#include "classlib/forms/ErrorBox.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "classlib/forms/win32/ErrorDialog.h"

namespace {

// The program's other top-level windows, which take no input while the box is up, as with a
// box modal to the whole program; they take it again when this goes.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND box) : box_(box) {
    ::EnumThreadWindows(::GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
    for (HWND const window : disabled_) ::EnableWindow(window, FALSE);
  }
  ~OtherWindowsDisabled() {
    for (HWND const window : disabled_) {
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM self) {
    auto& windows = *reinterpret_cast<OtherWindowsDisabled*>(self);
    if (window == windows.box_ || !::IsWindowEnabled(window)) return TRUE;
    try {
      windows.disabled_.push_back(window);
      return TRUE;
    } catch (...) {
      return FALSE;  // no memory to note more: those noted are disabled
    }
  }

  HWND box_;
  std::vector<HWND> disabled_;
};

// Runs the program's messages until the box is closed. A request to end the program ends the
// box too: its exit code is given back, to be posted again for the program's own loop.
std::optional<WPARAM> RunUntilBoxClosed(ErrorDialog& box) {
  MSG message;
  while (!box.Closed()) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return message.wParam;
    if (got < 0) break;
    if (box.TakeMessage(message) || ::IsDialogMessageW(box.Handle(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return std::nullopt;
}

}  // namespace

void ShowModalErrorBox(const ErrorBox& box) {
  HWND const owner = ::GetActiveWindow();
  HWND const focused = ::GetFocus();
  std::optional<WPARAM> quit;
  {
    ErrorDialog dialog(box, owner);
    // Made after the box and so gone before it: the owner takes input again by the time the box
    // goes, and becomes the active window again.
    const OtherWindowsDisabled disabled(dialog.Handle());
    dialog.Show();
    quit = RunUntilBoxClosed(dialog);
  }
  if (quit) {
    ::PostQuitMessage(static_cast<int>(*quit));
    return;
  }
  if (focused != nullptr && ::IsWindow(focused)) ::SetFocus(focused);
}

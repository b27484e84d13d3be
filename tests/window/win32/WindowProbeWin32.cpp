/*
 * Gives the window probe its answers on Win32. It reads a memo's text as the widget shows it, runs
 * the queued messages so widgets catch up, reports whether a form is shown, maximised or
 * minimised, and hands a task to the message loop to run later.
 */
#include <windows.h>

#include <string>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/TMemo.h"
#include "classlib/forms/win32/Widgets.h"
#include "classlib/forms/win32/Win32Text.h"
#include "tests/window/WindowProbe.h"

std::string ShownIn(TMemo& memo) {
  const std::wstring shown = WideTextOf(memo.Widget().Handle());
  std::u16string units;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Drops the CR of each CR LF pair, so a line break reads as a lone LF; a CR with no LF after
    // it is kept.
    if (shown[i] == L'\r' && i + 1 < shown.size() && shown[i + 1] == L'\n') continue;
    units += static_cast<char16_t>(shown[i]);
  }
  return Utf16ToUtf8(units);
}

void LetWidgetsCatchUp() {
  MSG message;
  // Handles only messages already queued and returns once the queue is empty; it does not wait for
  // more.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

bool ShowActive(TForm& form) {
  form.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(form.Window().Handle());
  LetWidgetsCatchUp();
  // Gives whether the form's window is the active one after the queued messages have been handled.
  return ::GetActiveWindow() == form.Window().Handle();
}

bool IsShown(TForm& form) { return ::IsWindowVisible(form.Window().Handle()) != FALSE; }
bool IsMaximised(TForm& form) { return ::IsZoomed(form.Window().Handle()) != FALSE; }
bool IsMinimised(TForm& form) { return ::IsIconic(form.Window().Handle()) != FALSE; }

namespace {

std::function<void()>& SoonTask() {
  static std::function<void()> task;
  return task;
}

}  // namespace

// A thread timer with no window: the message loop calls it, whatever window it serves.
void RunSoon(std::function<void()> task) {
  // One slot holds the task, so a later call replaces a task that is still waiting.
  SoonTask() = std::move(task);
  ::SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // The task is taken out of the slot before it runs, so a task that calls RunSoon stores its
    // successor without it being cleared afterwards.
    std::exchange(SoonTask(), nullptr)();
  });
}

#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "classlib/forms/ErrorBox.h"

// A message box for one error, as a dialog window of the system's dialog class built in code:
// the application's title as its caption, the system's error icon, the message in a read-only
// edit control, and one OK button (Enter, Escape and Space close it). However long the
// message, the box fits the work area of its screen: the message wraps, anywhere within a word
// too long for a row, and scrolls, and OK stays in reach. A short message makes a box sized to
// its text, with no scroll bar. The box does not run itself: its owner runs the messages and
// hands each one to TakeMessage first.
class ErrorDialog {
 public:
  // Creates the box, hidden, owned by `owner` (which may be null).
  ErrorDialog(const ErrorBox& box, HWND owner);
  ~ErrorDialog();
  ErrorDialog(const ErrorDialog&) = delete;
  ErrorDialog& operator=(const ErrorDialog&) = delete;

  HWND Handle() const noexcept { return handle_; }
  void Show() const;
  // Whether OK, Escape or the close button has closed it.
  bool Closed() const noexcept { return closed_; }

  // Handles what the box does beyond a dialog's keys: Ctrl+C copies the selected part of the
  // message, or else all of it, exactly. True when `message` was taken.
  bool TakeMessage(const MSG& message);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND AddControl(const wchar_t* className, DWORD style, int id);
  void FitToWorkArea(HWND owner, const std::wstring& shown);
  void CopyMessage() const;

  struct FontDeleter {
    void operator()(HFONT font) const noexcept { ::DeleteObject(font); }
  };

  std::string message_;
  bool closed_ = false;
  HWND handle_ = nullptr;
  HWND icon_ = nullptr;
  HWND text_ = nullptr;
  HWND ok_ = nullptr;
  std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font_;
};

#pragma once

// The system's windows and controls behind the class library's, through the Win32 API.

#include <windows.h>

#include <functional>
#include <map>
#include <string_view>

#include "classlib/core/MemoText.h"
#include "classlib/forms/FormDesign.h"

class TForm;

// A top-level window holding system controls at their designed places in its client area,
// with the keyboard handled as a dialog does it (see RunUntilClosed).
class FormWindow {
 public:
  explicit FormWindow(const FormDesign& design);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const noexcept { return handle_; }

  // What a control does with its notifications (WM_COMMAND's code), and with the update it
  // asked for with Later.
  struct ControlHandlers {
    std::function<void(WORD code)> onCommand;
    std::function<void()> onLater;
  };

  // Creates a system control of `className` at its designed place, with the default GUI font,
  // next in the tab order; the first one placed gets the focus when the window is shown.
  HWND Place(const wchar_t* className, DWORD style, const ControlDesign& design,
             ControlHandlers handlers);
  // Destroys a control made by Place.
  void Remove(HWND control);
  // Asks for the control's onLater once the message being handled is over.
  void Later(HWND control) const;

  void Show(int showCommand);
  void Close() const;

  // Moves the focus to the next control in the tab order, or the one before; a single-line
  // box that the focus enters so has its whole text selected, so that typing replaces it.
  void MoveFocus(bool backwards);
  // Whether `control` is one of this window's buttons.
  bool IsButton(HWND control) const;

  std::function<void()> onClose;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void RestoreFocus();

  HWND handle_ = nullptr;
  HWND firstControl_ = nullptr;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
  int nextId_ = 100;          // control ids, clear of IDOK and IDCANCEL
  std::map<int, ControlHandlers> controls_;
};

// A control's system window, which its destructor destroys.
class ControlWindow {
 public:
  ControlWindow(FormWindow& form, const wchar_t* className, DWORD style,
                const ControlDesign& design, FormWindow::ControlHandlers handlers)
      : form_(form), handle_(form.Place(className, style, design, std::move(handlers))) {}
  ~ControlWindow() { form_.Remove(handle_); }
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  HWND Handle() const noexcept { return handle_; }
  FormWindow& Form() const noexcept { return form_; }

 private:
  FormWindow& form_;
  HWND handle_;
};

class ButtonWidget final : public ControlWindow {
 public:
  using ControlWindow::ControlWindow;
};

class EditWidget final : public ControlWindow {
 public:
  using ControlWindow::ControlWindow;
};

// A memo's multi-line edit control. It shows the memo's held text once the running command is
// over, and takes what the user types there into the held text.
class MemoWidget {
 public:
  MemoWidget(TForm& owner, MemoText& text, const ControlDesign& design);

  HWND Handle() const noexcept { return control_.Handle(); }

  // Shows the held text at once. When the control cannot hold it, the memo lets the text go,
  // shows an empty one, and EOutOfMemory is raised.
  void ShowText();
  // The longest text the control takes, as the held text's capacity.
  void FollowCapacity() const;

 private:
  void ShowTextLater();
  void TakeTypedText();

  TForm& owner_;
  MemoText& text_;
  ControlWindow control_;
  bool showPending_ = false;
  bool showing_ = false;  // the control's change notices are not the user typing
  bool taking_ = false;   // the held text changes because the user typed
};

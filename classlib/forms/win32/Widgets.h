#pragma once

// The system's windows and controls behind the class library's, through the Win32 API.

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "classlib/core/MemoText.h"
#include "classlib/core/MemoView.h"
#include "classlib/forms/FormDesign.h"
#include "classlib/forms/win32/ControlAccessible.h"
#include "classlib/forms/win32/DisplayScale.h"

class MemoAccessibility;
struct MemoKeyAction;
class TForm;

// A top-level window holding system controls at their designed places in its client area,
// with the keyboard handled as a dialog does it (see RunUntilClosed). The window, its controls
// and their font are scaled from the design's 96 DPI to the DPI of the monitor it is on, and
// again when it moves to another. When the client area is smaller than the controls' extent,
// scroll bars show, and the mouse, the wheel, the keys a focused button leaves alone, and Tab
// (which brings the focused control into view) scroll it.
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

  // Creates a system control of `className` at its designed place, with the window's font,
  // next in the tab order; the first one placed gets the focus when the window is shown.
  HWND Place(const wchar_t* className, DWORD style, const ControlDesign& design,
             ControlHandlers handlers);
  // Destroys a control made by Place.
  void Remove(HWND control);
  // Asks for the control's onLater once the message being handled is over.
  void Later(HWND control) const;

  void Show(int showCommand);
  void Close() const;

  // Moves the focus to the next control in the tab order, or the one before, and scrolls it
  // into view; a single-line box that the focus enters so has its whole text selected, so that
  // typing replaces it.
  void MoveFocus(bool backwards);
  // Scrolls the control with the focus into view.
  void ShowFocusedControl() { ScrollIntoView(::GetFocus()); }
  // Scrolls by a key that a focused button leaves alone: Page Up and Page Down by a page, Home
  // and End to the top and the bottom. Gives whether the key was one of them.
  bool ScrollByKey(WPARAM key);
  // Whether `control` is one of this window's buttons.
  bool IsButton(HWND control) const;

  std::function<void()> onClose;

 private:
  struct PlacedControl {
    HWND handle;
    Bounds designed;
    ControlHandlers handlers;
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void RestoreFocus();

  // The window at `dpi`: its font, its controls' places and its scroll bars.
  void FollowDpi(UINT dpi);
  // Puts every control at its designed place at the window's DPI, less the scrolled distance.
  void LayOut() const;

  // Scrolling (FormScrolling.cpp).
  SIZE Extent() const;  // the controls' extent at the window's DPI
  void UpdateScrollBars();
  void ScrollTo(POINT offset);
  void ScrollBy(int bar, int distance);
  void FollowScrollBar(int bar, WORD request);
  void Wheel(int bar, int delta);
  void ScrollIntoView(HWND control);

  HWND handle_ = nullptr;
  UINT dpi_ = kDesignDpi;
  FontHandle font_;
  POINT scrolled_{};  // how far the client area is scrolled, in pixels
  bool updatingScrollBars_ = false;
  int wheelRemainder_[2] = {};  // of a turn of the wheel less than a notch: across, down
  HWND firstControl_ = nullptr;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
  int nextId_ = 100;          // control ids, clear of IDOK and IDCANCEL
  std::map<int, PlacedControl> controls_;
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

// A system control that screen readers call by its designed name, in the role given.
class NamedControlWindow : public ControlWindow {
 public:
  NamedControlWindow(FormWindow& form, const wchar_t* className, DWORD style,
                     const ControlDesign& design, FormWindow::ControlHandlers handlers, LONG role)
      : ControlWindow(form, className, style, design, std::move(handlers)),
        accessibility_(Handle(), design.name, role) {}

 private:
  ControlAccessibility accessibility_;
};

class ButtonWidget final : public NamedControlWindow {
 public:
  using NamedControlWindow::NamedControlWindow;
};

class EditWidget final : public NamedControlWindow {
 public:
  using NamedControlWindow::NamedControlWindow;
};

// A memo's window, of a window class of our own. It draws the rows of the memo's held text that
// show, and hands what the user does (keys, the mouse, the clipboard, input methods, screen
// readers) to the memo's view of that text (see MemoView). It keeps no text of its own: what it
// shows, copies and reads aloud is the held text, through the code page. Laying out only the
// rows that show keeps a text of any size as quick as a short one.
class MemoWidget final : private MemoView::Listener {
 public:
  MemoWidget(TForm& owner, MemoText& text, const ControlDesign& design);
  ~MemoWidget();
  MemoWidget(const MemoWidget&) = delete;
  MemoWidget& operator=(const MemoWidget&) = delete;

  HWND Handle() const noexcept { return control_.Handle(); }
  MemoView& View() noexcept { return view_; }
  const MemoView& View() const noexcept { return view_; }

  // What the edit menu and its keys do.
  void Copy();
  void Cut();
  void Paste();

  // Where the text's area starts in the window's client area.
  POINT TextOrigin() const noexcept;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> AnswerText(UINT message, WPARAM wParam, LPARAM lParam);

  void Repaint() override;
  void TextSpliced(const SplicedText& edit) override;
  void TextReplaced() override;

  // Runs what the user asked for; an error it meets shows in the error box, running out of
  // memory as "Out of memory.".
  template <typename Work>
  void Handle(Work&& work);
  void Do(const MemoKeyAction& action);
  void Character(wchar_t unit);
  int ClicksInARow(LPARAM where) const noexcept;
  void MouseDown(LPARAM where, int clicks, bool extend);
  void MouseMove(LPARAM where);
  void StopSelecting();
  void Wheel(int delta);
  void ShowMenu(LPARAM where);
  void Paint(HDC target) const;
  void FollowFont();
  void FollowSize();
  void MakeCaret();
  void PlaceCaret() const;
  void PlaceComposition() const;
  MemoView::Point TextPoint(LPARAM where) const noexcept;

  TForm& owner_;
  MemoText& text_;
  MemoView view_;
  ControlWindow control_;
  std::unique_ptr<MemoAccessibility> accessibility_;
  HFONT font_ = nullptr;
  POINT origin_{};           // the text area's top left corner
  bool caretMade_ = false;   // the memo has the focus and the caret is its
  bool selecting_ = false;   // the mouse button went down here and is held
  MemoView::Point lastMouse_;
  int clicks_ = 0;           // clicks in a row, as far as three
  DWORD lastClickTime_ = 0;
  POINT lastClickPlace_{};
  int wheelRemainder_ = 0;
  wchar_t highSurrogate_ = 0;  // the first half of a character typed in two halves
};

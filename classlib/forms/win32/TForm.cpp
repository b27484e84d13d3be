/*
 * Runs a form's top-level window. The window class is registered once per process. Procedure finds
 * the FormWindow through the pointer stored at WM_NCCREATE and hands each message to Handle.
 * Placed controls live in controls_ under their ids, with their bounds as designed. FollowDpi and
 * LayOut rescale those bounds, and the font, to the window's DPI. The focus is saved on
 * deactivation and restored on activation.
 */
#include "classlib/forms/TForm.h"

#include <utility>

#include "classlib/core/Exceptions.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/win32/Widgets.h"
#include "classlib/forms/win32/Win32Text.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TFormWindow";
// Asks a control for its update once the message being handled is over: wParam is its id.
constexpr UINT kLaterMessage = WM_APP + 1;
// WS_CLIPCHILDREN keeps the form's background painting off its controls.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

void RegisterWindowClass(WNDPROC procedure) {
  // The static is initialised once, so the lambda runs only on the first call. If that
  // registration fails, this call and every later one throw.
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    // The program's icon, where the executable carries one under its resource name.
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour index plus one is the Win32 way of naming a system brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    return ::RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw EOutOfMemory("Out of memory");
}

bool IsSingleLineEdit(HWND control) {
  // Sixteen units hold "Edit". A longer class name is cut short and does not match.
  wchar_t className[16] = {};
  ::GetClassNameW(control, className, 16);
  return ::lstrcmpiW(className, L"Edit") == 0 &&
         (::GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE) == 0;
}

}  // namespace

TForm::TForm(TApplication& owner, const FormDesign& design)
    : application_(owner), window_(std::make_unique<FormWindow>(design)) {}

TForm::~TForm() = default;

// The system window exists from the start.
void TForm::CreateWindowHandle() {}

// Both calls are forwarded to the FormWindow, which holds the system window.
void TForm::Show(int showCommand) { window_->Show(showCommand); }

void TForm::Close() { window_->Close(); }

void TForm::SetOnClose(std::function<void()> onClose) { window_->onClose = std::move(onClose); }

FormWindow::FormWindow(const FormDesign& design) {
  RegisterWindowClass(Procedure);
  const Bounds& bounds = design.bounds;
  // this becomes the creation parameter that Procedure stores at WM_NCCREATE. handle_ stays null
  // until the call returns, so messages sent during creation go to DefWindowProc.
  handle_ = ::CreateWindowExW(0, kWindowClass, ToWide(design.caption).c_str(), kWindowStyle,
                              bounds.left, bounds.top, bounds.width, bounds.height, nullptr,
                              nullptr, ::GetModuleHandleW(nullptr), this);
  if (handle_ == nullptr) throw EOutOfMemory("Out of memory");
  const UINT dpi = DpiOf(handle_);
  // No controls exist yet, so this sets dpi_ and the font, and keeps scrolled_ at zero.
  FollowDpi(dpi);
  if (dpi != kDesignDpi) {
    // The place and the client area grow with the DPI; the frame is the system's at that DPI.
    const SIZE client = ClientSizeWithin({bounds.width, bounds.height}, kWindowStyle, kDesignDpi);
    const SIZE outer =
        OuterSizeAround({Scaled(client.cx, dpi), Scaled(client.cy, dpi)}, kWindowStyle, dpi);
    ::SetWindowPos(handle_, nullptr, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), outer.cx,
                   outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Clearing the pointer first sends the messages that DestroyWindow generates to DefWindowProc, not
// to this half-destroyed object.
FormWindow::~FormWindow() {
  ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  ::DestroyWindow(handle_);
}

HWND FormWindow::Place(const wchar_t* className, DWORD style, const ControlDesign& design,
                       ControlHandlers handlers) {
  // Ids count up from 100 and are never reused, so a removed control's id cannot reach a newer
  // control.
  const int id = nextId_++;
  const Bounds bounds = Scaled(design.bounds, dpi_);
  const DWORD edge = ::lstrcmpiW(className, L"Edit") == 0 ? WS_EX_CLIENTEDGE : 0;
  HWND const control = ::CreateWindowExW(
      edge, className, ToWide(design.text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
      bounds.left - scrolled_.x, bounds.top - scrolled_.y, bounds.width, bounds.height, handle_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) throw EOutOfMemory("Out of memory");
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // The unscaled bounds are stored, and LayOut rescales them at any DPI.
  controls_[id] = {control, design.bounds, std::move(handlers)};
  if (firstControl_ == nullptr) firstControl_ = control;
  UpdateScrollBars();
  return control;
}

void FormWindow::Remove(HWND control) {
  // Erasing the id makes later WM_COMMAND and posted kLaterMessage messages for this control find
  // nothing.
  controls_.erase(::GetDlgCtrlID(control));
  if (lastFocus_ == control) lastFocus_ = nullptr;
  // Clearing these keeps RestoreFocus from focusing a destroyed window. No other control takes
  // over as first.
  if (firstControl_ == control) firstControl_ = nullptr;
  ::DestroyWindow(control);
  UpdateScrollBars();
}

void FormWindow::Later(HWND control) const {
  ::PostMessageW(handle_, kLaterMessage, static_cast<WPARAM>(::GetDlgCtrlID(control)), 0);
}

void FormWindow::Show(int showCommand) {
  // Every Show starts the focus at the first control placed.
  lastFocus_ = firstControl_;
  ::ShowWindow(handle_, showCommand);
  // The focus is set here only if showing made the window active. Otherwise a later activation
  // restores it.
  if (::GetActiveWindow() == handle_) RestoreFocus();
  ::UpdateWindow(handle_);
}

void FormWindow::Close() const { ::PostMessageW(handle_, WM_CLOSE, 0, 0); }

void FormWindow::MoveFocus(bool backwards) {
  // GetNextDlgTabItem walks the WS_TABSTOP children, wrapping at either end. It gives null when
  // none can take the focus.
  HWND const next = ::GetNextDlgTabItem(handle_, ::GetFocus(), backwards ? TRUE : FALSE);
  if (next == nullptr) return;
  ::SetFocus(next);
  // EM_SETSEL from 0 to -1 selects all the text.
  if (IsSingleLineEdit(next)) ::SendMessageW(next, EM_SETSEL, 0, -1);
  ScrollIntoView(next);
}

bool FormWindow::IsButton(HWND control) const {
  // Only direct children of this window count.
  if (control == nullptr || ::GetParent(control) != handle_) return false;
  wchar_t className[16] = {};
  ::GetClassNameW(control, className, 16);
  return ::lstrcmpiW(className, L"Button") == 0;
}

void FormWindow::RestoreFocus() {
  HWND const control = lastFocus_ != nullptr ? lastFocus_ : firstControl_;
  if (control == nullptr) return;
  ::SetFocus(control);
  ScrollIntoView(control);
}

void FormWindow::FollowDpi(UINT dpi) {
  // The old DPI is kept for rescaling the scroll offset.
  const UINT before = std::exchange(dpi_, dpi);
  // If no font can be made for the new DPI, the controls keep the current one.
  if (FontHandle font = GuiFontFor(dpi)) {
    for (const auto& [id, control] : controls_) {
      ::SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    font_ = std::move(font);  // the old one goes once no control uses it
  }
  // Keeps the same design point at the top left. For example, 40 pixels scrolled at 96 DPI becomes
  // MulDiv(40, 144, 96) = 60 at 144.
  scrolled_ = {::MulDiv(scrolled_.x, static_cast<int>(dpi), static_cast<int>(before)),
               ::MulDiv(scrolled_.y, static_cast<int>(dpi), static_cast<int>(before))};
  LayOut();
}

void FormWindow::LayOut() const {
  for (const auto& [id, control] : controls_) {
    // Each time starts from the designed bounds, so repeated DPI changes do not pile up rounding.
    const Bounds bounds = Scaled(control.designed, dpi_);
    ::SetWindowPos(control.handle, nullptr, bounds.left - scrolled_.x, bounds.top - scrolled_.y,
                   bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the creation parameters. Messages before it find no pointer and get the
  // default handling.
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* const form = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->handle_ == nullptr) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return form->Handle(message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // The low word is the control id. A nonzero lParam marks a notification from a control.
      // Commands without one fall through to the IDOK case.
      const auto found = controls_.find(LOWORD(wParam));
      if (found != controls_.end() && lParam != 0) {
        if (found->second.handlers.onCommand) found->second.handlers.onCommand(HIWORD(wParam));
      } else if (LOWORD(wParam) == IDOK && IsButton(::GetFocus())) {
        // Enter on a focused button presses it, without making it a default button.
        ::SendMessageW(::GetFocus(), BM_CLICK, 0, 0);
      }
      return 0;
    }
    case kLaterMessage: {
      const auto found = controls_.find(static_cast<int>(wParam));
      if (found != controls_.end() && found->second.handlers.onLater) {
        found->second.handlers.onLater();
      }
      return 0;
    }
    case WM_NEXTDLGCTL:
      // A multi-line box passes Tab on to its window, as it does in a dialog.
      if (LOWORD(lParam) == 0) MoveFocus(wParam != 0);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND const focused = ::GetFocus();
        // Remembers the focused child so that reactivation gives it back.
        if (focused != nullptr && ::GetParent(focused) == handle_) lastFocus_ = focused;
      } else if (HIWORD(wParam) == 0) {  // not minimised
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_SIZE:
      // A new size can change whether the controls' extent needs scroll bars.
      UpdateScrollBars();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A zero lParam means the window's own scroll bars, not a scroll bar control.
      if (lParam == 0) FollowScrollBar(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      Wheel(message == WM_MOUSEHWHEEL ? SB_HORZ : SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_GETDPISCALEDSIZE: {
      // On the way to a monitor of another DPI: the client area scales, the frame is the
      // system's there.
      RECT client{};
      ::GetClientRect(handle_, &client);
      // For example, a 400 by 300 client area at 96 DPI moving to 144 becomes 600 by 450, and the
      // frame at 144 DPI is added around it.
      const auto dpi = static_cast<int>(wParam);
      *reinterpret_cast<SIZE*>(lParam) = OuterSizeAround(
          {::MulDiv(client.right, dpi, static_cast<int>(dpi_)),
           ::MulDiv(client.bottom, dpi, static_cast<int>(dpi_))},
          kWindowStyle, static_cast<UINT>(dpi));
      // TRUE tells the system to use the size just written.
      return TRUE;
    }
    case WM_DPICHANGED: {
      // The system suggests the window's new bounds on the monitor it moved to.
      FollowDpi(HIWORD(wParam));
      const RECT* const suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      UpdateScrollBars();
      return 0;
    }
    case WM_CLOSE:
      // Without a handler the window is only hidden. It stays alive until the FormWindow's
      // destructor.
      if (onClose) {
        onClose();
      } else {
        ::ShowWindow(handle_, SW_HIDE);
      }
      return 0;
    default:
      return ::DefWindowProcW(handle_, message, wParam, lParam);
  }
}

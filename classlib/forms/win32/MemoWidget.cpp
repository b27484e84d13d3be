#include <windows.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/win32/MemoAccessible.h"
#include "classlib/forms/win32/MemoClipboard.h"
#include "classlib/forms/win32/MemoDrawing.h"
#include "classlib/forms/win32/MemoKeys.h"
#include "classlib/forms/win32/Widgets.h"
#include "classlib/forms/win32/Win32Text.h"

namespace {

constexpr wchar_t kMemoClass[] = L"TMemoWindow";
// The window keeps the font it is given in its extra bytes, as the system's controls do: the
// first one comes before the memo takes the window over.
constexpr int kFontSlot = 0;
// While the mouse drags a selection above or below the rows, they scroll this often.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMilliseconds = 50;

enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

const wchar_t* MemoWindowClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    windowClass.lpszClassName = kMemoClass;
    return ::RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw EOutOfMemory("Out of memory");
  return kMemoClass;
}

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A bitmap the size of the client area to paint into, so that a repaint never flickers.
class PaintBuffer {
 public:
  PaintBuffer(HDC target, int width, int height)
      : dc_(::CreateCompatibleDC(target)),
        bitmap_(::CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1))) {
    if (dc_ != nullptr && bitmap_ != nullptr) previous_ = ::SelectObject(dc_, bitmap_);
  }
  ~PaintBuffer() {
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
    if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  PaintBuffer(const PaintBuffer&) = delete;
  PaintBuffer& operator=(const PaintBuffer&) = delete;

  // Null when there was no memory for it.
  HDC Get() const noexcept { return previous_ != nullptr ? dc_ : nullptr; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// The client area painted while it lives.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = ::BeginPaint(window_, &paint_); }
  ~PaintScope() { ::EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace

// Word-wrapped like the memo on other systems: no horizontal scrolling, no scroll bars.
MemoWidget::MemoWidget(TForm& owner, MemoText& text, const ControlDesign& design)
    : owner_(owner),
      text_(text),
      view_(text),
      control_(owner.Window(), MemoWindowClass(Procedure), 0, design, {}) {
  HWND const window = Handle();
  view_.SetListener(this);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The sunken border of the system's text boxes.
  ::SetWindowLongPtrW(window, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Screen readers call the memo by its control's name.
  accessibility_ = std::make_unique<MemoAccessibility>(
      window, design.name, view_, [this](std::string_view replacement) {
        Handle([&] {
          view_.Press(MemoKey::SelectAll, false);
          view_.Insert(replacement);
        });
      });
  FollowFont();
}

MemoWidget::~MemoWidget() {
  ::SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
  view_.SetListener(nullptr);
}

POINT MemoWidget::TextOrigin() const noexcept { return origin_; }

void MemoWidget::Copy() {
  if (view_.Selected().Empty()) return;
  PutOnClipboard(Handle(), view_.SelectedText());
}

void MemoWidget::Cut() {
  if (view_.Selected().Empty()) return;
  Copy();
  view_.DeleteSelection();
}

void MemoWidget::Paste() {
  const std::string pasted = TextFromClipboard(Handle());
  if (!pasted.empty()) view_.Insert(pasted);
}

template <typename Work>
void MemoWidget::Handle(Work&& work) {
  owner_.Application().HandleEvent([&] { ReportingOutOfMemory(work); });
}

LRESULT CALLBACK MemoWidget::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) ::SetWindowLongPtrW(window, kFontSlot, static_cast<LONG_PTR>(wParam));
  if (message == WM_GETFONT) return ::GetWindowLongPtrW(window, kFontSlot);
  auto* const memo = reinterpret_cast<MemoWidget*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (memo == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  // What the user asks for shows its errors in the error box; anything else that fails (a paint
  // or a question from another program without the memory to answer) must not leave through
  // the system's frames.
  try {
    return memo->Answer(message, wParam, lParam);
  } catch (const std::exception&) {
    return 0;
  }
}

LRESULT MemoWidget::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND const window = Handle();
  switch (message) {
    case WM_SETFONT:
      FollowFont();
      if (LOWORD(lParam) != 0) ::InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_SIZE:
      FollowSize();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers it all
    case WM_PAINT: {
      const PaintScope scope(window);
      Paint(scope.Get());
      PlaceCaret();
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    // Enter is a line break here, not the window's default button; Tab and Escape stay the
    // window's. Tab does not select the text, as it does in a single-line box.
    case WM_GETDLGCODE: {
      const auto* const asked = reinterpret_cast<const MSG*>(lParam);
      const bool enter = asked != nullptr && (asked->message == WM_KEYDOWN || asked->message == WM_CHAR) &&
                         (asked->wParam == VK_RETURN || asked->wParam == '\r');
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (const auto action = MemoKeyActionFor(wParam, HeldModifiers())) {
        Handle([&] { Do(*action); });
        return 0;
      }
      break;
    case WM_CHAR:
      Handle([&] { Character(static_cast<wchar_t>(wParam)); });
      return 0;
    case WM_IME_STARTCOMPOSITION:
      PlaceComposition();
      break;
    case WM_SETFOCUS:
      MakeCaret();
      ::InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      caretMade_ = false;
      ::DestroyCaret();
      ::InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(lParam, ClicksInARow(lParam), (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONDBLCLK:
      MouseDown(lParam, 2, false);
      return 0;
    case WM_MOUSEMOVE:
      if (selecting_ && (wParam & MK_LBUTTON) != 0) MouseMove(lParam);
      return 0;
    case WM_LBUTTONUP:
      StopSelecting();
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window) StopSelecting();
      return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer && selecting_) {
        Handle([&] { view_.DragTo(lastMouse_); });
      }
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_RBUTTONDOWN:
      if (::GetFocus() != window) ::SetFocus(window);
      return 0;
    case WM_CONTEXTMENU:
      ShowMenu(lParam);
      return 0;
    case WM_GETOBJECT:
      if (const auto answer = accessibility_->Answer(wParam, lParam)) return *answer;
      break;
    default:
      if (const auto answer = AnswerText(message, wParam, lParam)) return *answer;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// What any program may ask of a text box: its text, its selection, and the edit menu's
// commands, as the system's own text boxes answer them. Positions are the held text's bytes,
// which are UTF-16 units one for one.
std::optional<LRESULT> MemoWidget::AnswerText(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::string_view text = view_.Text();
  switch (message) {
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(std::min<std::size_t>(text.size(), INT_MAX));
    case WM_GETTEXT: {
      auto* const out = reinterpret_cast<wchar_t*>(lParam);
      if (out == nullptr || wParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
      for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
      }
      out[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    case WM_SETTEXT:
      try {
        const auto* const given = reinterpret_cast<const wchar_t*>(lParam);
        text_.Replace(FromWide(given != nullptr ? given : L""));
        return TRUE;
      } catch (const std::bad_alloc&) {
        return FALSE;
      }
    case EM_GETSEL: {
      const Selection& selection = view_.Selected();
      const auto start = static_cast<DWORD>(std::min<std::size_t>(selection.Start(), MAXDWORD));
      const auto end = static_cast<DWORD>(std::min<std::size_t>(selection.End(), MAXDWORD));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
      return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(start, end);
    }
    case EM_SETSEL: {
      // -1 as the start takes the selection away; -1 as the end is the text's end.
      const auto position = [&](LPARAM given) {
        return given < 0 ? text.size() : std::min(static_cast<std::size_t>(given), text.size());
      };
      const auto start = static_cast<LPARAM>(static_cast<int>(wParam));
      const std::size_t cursor = view_.Selected().cursor;
      view_.Select(start < 0 ? Selection{cursor, cursor}
                             : Selection{position(start), position(static_cast<int>(lParam))});
      view_.ShowPosition(view_.Selected().cursor);
      return 0;
    }
    case EM_POSFROMCHAR: {
      const auto point = view_.PointOf(std::min(static_cast<std::size_t>(wParam), text.size()));
      if (!point) return -1;
      return MAKELRESULT(origin_.x + point->x, origin_.y + point->y);
    }
    case EM_REPLACESEL: {
      const auto* const given = reinterpret_cast<const wchar_t*>(lParam);
      Handle([&] { view_.Insert(WithPairedLineBreaks(FromWide(given != nullptr ? given : L""))); });
      return 0;
    }
    case EM_CANUNDO:
      return view_.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      Handle([&] { view_.Press(MemoKey::Undo, false); });
      return TRUE;
    case WM_COPY:
      Handle([&] { Copy(); });
      return 0;
    case WM_CUT:
      Handle([&] { Cut(); });
      return 0;
    case WM_PASTE:
      Handle([&] { Paste(); });
      return 0;
    case WM_CLEAR:
      Handle([&] { view_.DeleteSelection(); });
      return 0;
    default:
      return std::nullopt;
  }
}

void MemoWidget::Do(const MemoKeyAction& action) {
  using Kind = MemoKeyAction::Kind;
  switch (action.kind) {
    case Kind::Press:
      view_.Press(action.key, action.extend);
      break;
    case Kind::Copy:
      Copy();
      break;
    case Kind::Cut:
      Cut();
      break;
    case Kind::Paste:
      Paste();
      break;
    case Kind::NextControl:
      // Where no dialog handling took Tab before it came here, the window moves the focus on.
      ::SendMessageW(::GetParent(Handle()), WM_NEXTDLGCTL, action.extend ? 1 : 0, FALSE);
      break;
  }
}

// Typed text, and what input methods give, in UTF-16 units. Enter is a line break; other control
// characters are the keys' own business (Backspace, Tab, Escape, Ctrl with a letter). A
// character beyond the first 65536 comes in two halves and is one character, which the code
// page lacks: one "?".
void MemoWidget::Character(wchar_t unit) {
  const wchar_t pendingHalf = std::exchange(highSurrogate_, 0);
  if (IsHighSurrogate(unit)) {
    if (pendingHalf != 0) view_.Type("?");
    highSurrogate_ = unit;
    return;
  }
  if (IsLowSurrogate(unit)) return view_.Type("?");
  if (pendingHalf != 0) view_.Type("?");
  if (unit == L'\r') return view_.Press(MemoKey::Return, false);
  if (unit < 0x20 || unit == 0x7F) return;
  view_.Type(std::string(1, static_cast<char>(UnicodeToCp1252(unit).value_or('?'))));
}

MemoView::Point MemoWidget::TextPoint(LPARAM where) const noexcept {
  return {GET_X_LPARAM(where) - origin_.x, GET_Y_LPARAM(where) - origin_.y};
}

// The system tells a double click; a click soon after one, where it was made, is the third.
int MemoWidget::ClicksInARow(LPARAM where) const noexcept {
  const POINT place{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  const auto time = static_cast<DWORD>(::GetMessageTime());
  const bool soon = time - lastClickTime_ <= ::GetDoubleClickTime();
  const bool nearby = std::abs(place.x - lastClickPlace_.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(place.y - lastClickPlace_.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  return clicks_ == 2 && soon && nearby ? 3 : 1;
}

void MemoWidget::MouseDown(LPARAM where, int clicks, bool extend) {
  HWND const window = Handle();
  if (::GetFocus() != window) ::SetFocus(window);
  clicks_ = clicks;
  lastClickTime_ = static_cast<DWORD>(::GetMessageTime());
  lastClickPlace_ = {GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  lastMouse_ = TextPoint(where);
  Handle([&] { view_.Click(lastMouse_, clicks_, extend); });
  selecting_ = true;
  ::SetCapture(window);
}

void MemoWidget::MouseMove(LPARAM where) {
  lastMouse_ = TextPoint(where);
  Handle([&] { view_.DragTo(lastMouse_); });
  RECT client{};
  ::GetClientRect(Handle(), &client);
  const int y = GET_Y_LPARAM(where);
  if (y < origin_.y || y >= client.bottom - origin_.y) {
    ::SetTimer(Handle(), kAutoScrollTimer, kAutoScrollMilliseconds, nullptr);
  } else {
    ::KillTimer(Handle(), kAutoScrollTimer);
  }
}

void MemoWidget::StopSelecting() {
  if (!selecting_) return;
  selecting_ = false;
  ::KillTimer(Handle(), kAutoScrollTimer);
  if (::GetCapture() == Handle()) ::ReleaseCapture();
}

// A notch of the wheel is 120 and scrolls the rows the system asks for, or a page.
void MemoWidget::Wheel(int delta) {
  UINT rowsANotch = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &rowsANotch, 0);
  const int pageRows = static_cast<int>(std::max(view_.VisibleRows().size(), std::size_t{2})) - 1;
  const int perNotch = rowsANotch == WHEEL_PAGESCROLL ? pageRows : static_cast<int>(rowsANotch);
  wheelRemainder_ += delta * perNotch;
  const int rows = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ -= rows * WHEEL_DELTA;
  if (rows != 0) Handle([&] { view_.ScrollRows(-rows); });
}

// The edit menu of the system's own text boxes, at the mouse or, from the keyboard, at the
// cursor.
void MemoWidget::ShowMenu(LPARAM where) {
  HWND const window = Handle();
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (where == -1) {
    const auto cursor = view_.CursorPoint();
    at = cursor ? POINT{origin_.x + cursor->x, origin_.y + cursor->y + view_.Metrics().lineHeight}
                : origin_;
    ::ClientToScreen(window, &at);
  }
  HMENU const menu = ::CreatePopupMenu();
  if (menu == nullptr) return;
  const bool selected = !view_.Selected().Empty();
  const auto add = [menu](UINT command, const wchar_t* text, bool enabled) {
    ::AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text);
  };
  add(kUndo, L"&Undo", view_.CanUndo());
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kCut, L"Cu&t", selected);
  add(kCopy, L"&Copy", selected);
  add(kPaste, L"&Paste", ClipboardHoldsText());
  add(kDelete, L"&Delete", selected);
  ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  add(kSelectAll, L"Select &All", view_.Selected().End() - view_.Selected().Start() < view_.Text().size());
  const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
  ::DestroyMenu(menu);
  Handle([&] {
    switch (chosen) {
      case kUndo:
        return view_.Press(MemoKey::Undo, false);
      case kCut:
        return Cut();
      case kCopy:
        return Copy();
      case kPaste:
        return Paste();
      case kDelete:
        return view_.DeleteSelection();
      case kSelectAll:
        return view_.Press(MemoKey::SelectAll, false);
      default:
        return;
    }
  });
}

void MemoWidget::Paint(HDC target) const {
  HWND const window = Handle();
  RECT client{};
  ::GetClientRect(window, &client);
  // Painting for the window itself goes through a bitmap; painting asked for into another
  // device context (WM_PRINTCLIENT) goes straight there.
  const bool own = ::WindowFromDC(target) == window;
  const PaintBuffer buffer(target, client.right, client.bottom);
  HDC const dc = own && buffer.Get() != nullptr ? buffer.Get() : target;
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ const previousFont = ::SelectObject(dc, font_ != nullptr ? font_ : ::GetStockObject(SYSTEM_FONT));
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  // The selection shows while the memo has the focus, as in the system's text boxes.
  const bool showSelection = ::GetFocus() == window;
  POINT at = origin_;
  for (const Row& row : view_.VisibleRows()) {
    DrawMemoRow(dc, view_, row, at, client.right, showSelection);
    at.y += view_.Metrics().lineHeight;
  }
  ::SetBkMode(dc, previousMode);
  ::SelectObject(dc, previousFont);
  if (dc != target) ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void MemoWidget::FollowFont() {
  font_ = reinterpret_cast<HFONT>(::GetWindowLongPtrW(Handle(), kFontSlot));
  const MemoFontMeasures measures = MeasureMemoFont(font_);
  // Room between the border and the text, as wide as half a character.
  origin_ = {std::max(measures.averageCharWidth / 2, 1), 1};
  view_.SetMetrics(measures.metrics);
  FollowSize();
  if (caretMade_) MakeCaret();
}

// The caret of the width the system asks for, as high as a row.
void MemoWidget::MakeCaret() {
  DWORD width = 1;
  ::SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
  ::CreateCaret(Handle(), nullptr, static_cast<int>(std::max<DWORD>(width, 1)), view_.Metrics().lineHeight);
  caretMade_ = true;
  PlaceCaret();
  ::ShowCaret(Handle());
}

void MemoWidget::FollowSize() {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  view_.SetSize(client.right - 2 * origin_.x, client.bottom - 2 * origin_.y);
}

// The caret stands at the cursor, or out of sight when the cursor is scrolled away.
void MemoWidget::PlaceCaret() const {
  if (!caretMade_) return;
  const auto cursor = view_.CursorPoint();
  if (cursor) {
    ::SetCaretPos(origin_.x + cursor->x, origin_.y + cursor->y);
  } else {
    ::SetCaretPos(-view_.Metrics().lineHeight * 4, -view_.Metrics().lineHeight * 4);
  }
}

// An input method composes its text where the cursor is, in the memo's font.
void MemoWidget::PlaceComposition() const {
  HIMC const context = ::ImmGetContext(Handle());
  if (context == nullptr) return;
  const auto cursor = view_.CursorPoint();
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = cursor ? POINT{origin_.x + cursor->x, origin_.y + cursor->y} : origin_;
  ::ImmSetCompositionWindow(context, &form);
  LOGFONTW font{};
  if (font_ != nullptr && ::GetObjectW(font_, sizeof font, &font) != 0) {
    ::ImmSetCompositionFontW(context, &font);
  }
  ::ImmReleaseContext(Handle(), context);
}

// The caret follows once the memo paints, with the rows it stands on.
void MemoWidget::Repaint() { ::InvalidateRect(Handle(), nullptr, FALSE); }

void MemoWidget::TextSpliced(const SplicedText& /*edit*/) {
  if (accessibility_) accessibility_->TextChanged();
}

void MemoWidget::TextReplaced() {
  highSurrogate_ = 0;
  if (accessibility_) accessibility_->TextChanged();
}


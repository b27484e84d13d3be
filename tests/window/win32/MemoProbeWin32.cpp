/*
 * Produces what a memo window draws and the rows it should draw, so tests can compare the two, and
 * drives the window by sending it keyboard, mouse and wheel messages directly. DrawnRows records a
 * paint into an enhanced metafile and collects its text records by row. RowsOnShow builds the
 * expected rows from the view's layout. HoldModifiers keeps one cached modifier state shared by
 * PressKey and ClickAt, each of which clears it when done. The clipboard helpers read and write
 * CF_UNICODETEXT, converting held text with CR LF breaks.
 */
#include "MemoProbeWin32.h"

#include <algorithm>

#include "classlib/core/CodePage.h"
#include "classlib/core/TextSteps.h"
#include "classlib/forms/win32/Widgets.h"

namespace {

// Code points below 0x20 or from 0x7F to 0x9F are expected to appear as a blank; every other byte
// is expected as its code-page character.
wchar_t AsDrawn(unsigned char byte) {
  const auto c = static_cast<wchar_t>(Cp1252ToUnicode(byte));
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ? L' ' : c;
}

// Records of any other type are skipped. Returning 1 keeps the enumeration going. A text-out
// record joins the row with the same reference y, so several text calls on one line add up to one
// row. Each character's left comes from adding up the offDx advances from the reference x.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  if (record->iType != EMR_EXTTEXTOUTW) return 1;
  auto& rows = *reinterpret_cast<std::vector<DrawnRow>*>(data);
  const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
  const auto* base = reinterpret_cast<const BYTE*>(record);
  const auto* chars = reinterpret_cast<const wchar_t*>(base + text->emrtext.offString);
  const auto* advances = reinterpret_cast<const INT*>(base + text->emrtext.offDx);
  const int top = text->emrtext.ptlReference.y;
  auto row = std::find_if(rows.begin(), rows.end(), [top](const DrawnRow& r) { return r.top == top; });
  if (row == rows.end()) row = rows.insert(rows.end(), DrawnRow{top, {}, {}});
  int left = text->emrtext.ptlReference.x;
  for (DWORD i = 0; i < text->emrtext.nChars; ++i) {
    row->text += chars[i];
    row->lefts.push_back(left);
    left += advances[i];
  }
  return 1;
}

// Sets the modifier keys' state as the key handlers read it, where it changes: setting it costs
// Wine a call of its server.
void HoldModifiers(Modifiers held) {
  // The cached state starts with no modifier held, and it is the only thing compared, so a call
  // with the same modifiers as the last one sets nothing.
  static Modifiers current;
  if (held.control == current.control && held.shift == current.shift && held.alt == current.alt) {
    return;
  }
  current = held;
  // The current keyboard state is read first so that only the six modifier entries change. The
  // generic and left-hand codes are both set because a handler may read either one.
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  const auto set = [&state](int key, bool down) { state[key] = down ? 0x80 : 0; };
  set(VK_CONTROL, held.control);
  set(VK_LCONTROL, held.control);
  set(VK_SHIFT, held.shift);
  set(VK_LSHIFT, held.shift);
  set(VK_MENU, held.alt);
  set(VK_LMENU, held.alt);
  ::SetKeyboardState(state);
}

LPARAM PointParameter(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

// PRF_CLIENT asks the window to paint only its client area into the metafile.
std::vector<DrawnRow> DrawnRows(HWND memo) {
  HDC const recording = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ::SendMessageW(memo, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recording), PRF_CLIENT);
  HENHMETAFILE const drawing = ::CloseEnhMetaFile(recording);
  std::vector<DrawnRow> rows;
  ::EnumEnhMetaFile(nullptr, drawing, CollectText, &rows, nullptr);
  ::DeleteEnhMetaFile(drawing);
  // Rows are collected in the order they were first drawn. Sorting by top gives the same order as
  // RowsOnShow. Each top occurs once, because CollectText merges records that share a top.
  std::sort(rows.begin(), rows.end(), [](const DrawnRow& a, const DrawnRow& b) { return a.top < b.top; });
  return rows;
}

std::vector<DrawnRow> RowsOnShow(MemoWidget& memo) {
  const MemoView& view = memo.View();
  RECT client{};
  ::GetClientRect(memo.Handle(), &client);
  const POINT origin = memo.TextOrigin();
  std::vector<DrawnRow> rows;
  // top moves down one line height for every visible row, including rows that are left out because
  // they have no text, so later rows keep their places.
  int top = origin.y;
  for (const Row& row : view.VisibleRows()) {
    DrawnRow drawn{top, {}, {}};
    for (std::size_t pos = row.start; pos < row.end; ++pos) {
      const int left = origin.x + view.XOf(row, pos);
      // Characters whose left edge is at or past the client's right edge are not drawn and are not
      // expected.
      if (left >= client.right) break;
      drawn.text += AsDrawn(static_cast<unsigned char>(view.Text()[pos]));
      drawn.lefts.push_back(left);
    }
    // A row with no characters produces no text record in DrawnRows, so it is dropped here too.
    if (!drawn.text.empty()) rows.push_back(std::move(drawn));
    top += view.Metrics().lineHeight;
  }
  return rows;
}

// With Alt held, the system-key messages are sent. The key-up lParam has bits 30 and 31 set,
// meaning the key was down and is now released.
void PressKey(HWND window, WORD virtualKey, Modifiers held) {
  HoldModifiers(held);
  ::SendMessageW(window, held.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1);
  ::SendMessageW(window, held.alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, 0xC0000001);
  HoldModifiers({});
}

void TypeUnits(HWND window, std::wstring_view units) {
  for (const wchar_t unit : units) ::SendMessageW(window, WM_CHAR, unit, 1);
}

void ClickAt(HWND window, POINT point, bool doubleClick, bool shift) {
  const WPARAM keys = shift ? MK_SHIFT : 0;
  // Shift is passed both in the message's key flags and in the keyboard state, because a handler
  // may read either one.
  HoldModifiers({false, shift, false});
  ::SendMessageW(window, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, keys | MK_LBUTTON,
                 PointParameter(point));
  ::SendMessageW(window, WM_LBUTTONUP, keys, PointParameter(point));
  HoldModifiers({});
}

void DragBetween(HWND window, POINT from, POINT to) {
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParameter(from));
  ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParameter(to));
  ::SendMessageW(window, WM_LBUTTONUP, 0, PointParameter(to));
}

// The high word of wParam carries the wheel delta. A negative WHEEL_DELTA is one notch toward the
// user.
void TurnWheel(HWND window, bool down) {
  ::SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -WHEEL_DELTA : WHEEL_DELTA), 0);
}

std::wstring AsWindowsText(std::string_view held) {
  std::wstring text;
  for (std::size_t pos = 0; pos < held.size();) {
    // Each line break counts as one CR LF pair, whatever length BreakLengthAt reports for it.
    const std::size_t breakLength = BreakLengthAt(held, pos);
    if (breakLength > 0) {
      text += L"\r\n";
      pos += breakLength;
    } else {
      text += static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(held[pos++])));
    }
  }
  return text;
}

std::wstring ClipboardText() {
  // A clipboard that can't be opened returns a marker text rather than an empty one. That way it
  // never matches an expected empty clipboard.
  if (!::OpenClipboard(nullptr)) return kClipboardNotOpened;
  std::wstring text;
  if (HANDLE const data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = units;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void PutOnClipboardFromOutside(const std::wstring& text) {
  // One extra unit is reserved for the terminating null, which the copy includes.
  HGLOBAL const memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* const units = static_cast<wchar_t*>(::GlobalLock(memory));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, units);
  ::GlobalUnlock(memory);
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::SetClipboardData(CF_UNICODETEXT, memory);
  ::CloseClipboard();
}

#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class MemoWidget;

// What a memo's window draws, copies and reads aloud, and what a user does there, through the
// system's own messages: keys, typed characters and clicks as the window receives them.

// A row as drawn: its top, its characters and where each of them was drawn (blanks, tabs and
// the boxes of control characters are blanks).
struct DrawnRow {
  int top = 0;
  std::wstring text;
  std::vector<int> lefts;
  bool operator==(const DrawnRow&) const = default;
};

// The rows the window draws, as it draws them into a metafile when asked to paint there.
std::vector<DrawnRow> DrawnRows(HWND memo);
// The rows its view has on show, as they must be drawn: every character at the place the
// layout gives it, as far as the window's right edge.
std::vector<DrawnRow> RowsOnShow(MemoWidget& memo);

struct Modifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// A key pressed with the modifiers held.
void PressKey(HWND window, WORD virtualKey, Modifiers held = {});
// Characters typed, as WM_CHAR gives them: UTF-16 units, a character beyond the first 65536 in
// two.
void TypeUnits(HWND window, std::wstring_view units);
// A click at a point of the client area: a single or double click, with Shift or without.
void ClickAt(HWND window, POINT point, bool doubleClick = false, bool shift = false);
// The left button pressed at `from`, moved to `to` and let go there.
void DragBetween(HWND window, POINT from, POINT to);
// A notch of the mouse wheel, up or down.
void TurnWheel(HWND window, bool down);

// A memo's held text as Windows programs show it and take it from the clipboard: each line
// break a CR LF pair.
std::wstring AsWindowsText(std::string_view held);

// What ClipboardText gives while another program holds the clipboard open.
inline constexpr wchar_t kClipboardNotOpened[] = L"(the clipboard could not be opened)";

// The clipboard's Unicode text, or an empty text.
std::wstring ClipboardText();
// Puts text on the clipboard, as another program does.
void PutOnClipboardFromOutside(const std::wstring& text);

// The window moved to a monitor of another DPI: the system tells it so with WM_DPICHANGED and
// the bounds it suggests there, and the window scales its controls and their font from the
// design's 96 DPI.

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>

#include "classlib/forms/win32/Widgets.h"
#include "tests/window/MainWindowFixture.h"

namespace {

// A rectangle as the tests compare it.
struct Box {
  LONG left, top, right, bottom;
  bool operator==(const Box&) const = default;
  friend void PrintTo(const Box& b, std::ostream* out) {
    *out << "{" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
  }
};

Box PlaceIn(HWND window, HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return {place.left, place.top, place.right, place.bottom};
}

Box BoundsOf(HWND window) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

Box Scaled(const Box& designed, UINT dpi) {
  const auto scaled = [dpi](LONG length) { return ::MulDiv(length, static_cast<int>(dpi), 96); };
  const LONG left = scaled(designed.left);
  const LONG top = scaled(designed.top);
  return {left, top, left + scaled(designed.right - designed.left),
          top + scaled(designed.bottom - designed.top)};
}

LONG FontHeightOf(HWND control) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
  return font.lfHeight;
}

// Before it moves, the system asks for its size there: its client area scaled, in the frame of
// that DPI.
TEST_F(MainWindow, AsksForItsClientAreaScaledOnAMonitorOfAnotherDpi) {
  ShowAndActivate();
  HWND const window = Form1->Window().Handle();
  RECT client{};
  ::GetClientRect(window, &client);
  SIZE asked{};
  EXPECT_TRUE(::SendMessageW(window, WM_GETDPISCALEDSIZE, 144, reinterpret_cast<LPARAM>(&asked)));
  RECT outer{0, 0, ::MulDiv(client.right, 144, 96), ::MulDiv(client.bottom, 144, 96)};
  ::AdjustWindowRectExForDpi(&outer, ::GetWindowLongW(window, GWL_STYLE) & ~WS_VISIBLE, FALSE, 0,
                             144);
  EXPECT_EQ(asked.cx, outer.right - outer.left);
  EXPECT_EQ(asked.cy, outer.bottom - outer.top);
}

TEST_F(MainWindow, FollowsTheDpiOfTheMonitorItMovesTo) {
  ShowAndActivate();
  HWND const window = Form1->Window().Handle();
  HWND const edit3 = Form1->Edit3->Widget().Handle();
  HWND const memo4 = Form1->Memo4->Widget().Handle();
  const Box designedEdit3{264, 264, 264 + 121, 264 + 21};
  const Box designedMemo4{200, 112, 200 + 185, 112 + 89};
  for (const UINT dpi : {144u, 120u, 96u}) {  // sizes the 1024 x 768 test screen holds
    SCOPED_TRACE(dpi);
    const Box suggested = Scaled({0, 0, 544, 375}, dpi);
    RECT sent{suggested.left, suggested.top, suggested.right, suggested.bottom};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&sent));
    LetWidgetsCatchUp();
    EXPECT_EQ(BoundsOf(window), suggested);
    EXPECT_EQ(PlaceIn(window, edit3), Scaled(designedEdit3, dpi));
    EXPECT_EQ(PlaceIn(window, memo4), Scaled(designedMemo4, dpi));
    EXPECT_EQ(FontHeightOf(edit3), -::MulDiv(11, static_cast<int>(dpi), 96));
    EXPECT_EQ(FontHeightOf(memo4), FontHeightOf(edit3));
  }
}

}  // namespace

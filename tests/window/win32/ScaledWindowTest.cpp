// The Windows program's window on a screen of any DPI: the window, its controls and their font
// grow from the design's 96 DPI in proportion, and no text is cut off. The tests run it at the
// DPI the screen is set to; the build runs them at 144 DPI, in a Wine prefix set so.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramWindow.h"
#include "tests/support/ScratchDirectory.h"

namespace {

struct DesignedControl {
  const char* text;
  Place place;  // at 96 DPI
};

// The stored layout, in tab order.
const DesignedControl kLayout[] = {
    {"Memo1", {8, 16, 185, 89}},    {"Memo2", {200, 16, 185, 89}},  {"Memo3", {8, 112, 185, 89}},
    {"Button1", {40, 224, 75, 25}}, {"Edit1", {128, 224, 121, 21}}, {"Button2", {40, 264, 75, 25}},
    {"Edit2", {136, 264, 121, 21}}, {"Edit3", {264, 264, 121, 21}}, {"Memo4", {200, 112, 185, 89}},
};
constexpr Place kWindow{172, 146, 544, 375};  // outer bounds at 96 DPI
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

int Scaled(int designed, UINT dpi) { return ::MulDiv(designed, static_cast<int>(dpi), 96); }

Place Scaled(const Place& designed, UINT dpi) {
  return {Scaled(designed.left, dpi), Scaled(designed.top, dpi), Scaled(designed.width, dpi),
          Scaled(designed.height, dpi)};
}

UINT ScreenDpi() {
  HDC const screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

SIZE ClientSize(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// A text's size in the system's GUI font made as large as the design's at `dpi`: characters 11
// pixels high at 96 DPI.
class ScaledGuiFont {
 public:
  explicit ScaledGuiFont(UINT dpi) {
    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = -Scaled(11, dpi);
    font.lfWidth = 0;
    font_ = ::CreateFontIndirectW(&font);
  }
  ~ScaledGuiFont() { ::DeleteObject(font_); }
  ScaledGuiFont(const ScaledGuiFont&) = delete;
  ScaledGuiFont& operator=(const ScaledGuiFont&) = delete;

  // The text's width, and the height of a row of it.
  SIZE Extent(const std::string& text) const {
    HDC const screen = ::GetDC(nullptr);
    HGDIOBJ const previous = ::SelectObject(screen, font_);
    const std::wstring wide(text.begin(), text.end());
    SIZE size{};
    ::GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return {size.cx, metrics.tmHeight};
  }

 private:
  HFONT font_;
};

// Where a box draws its character `index`, in its client area.
int LeftOfCharacter(HWND box, int index) {
  DWORD_PTR answer = 0;
  ::SendMessageTimeoutW(box, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, 10000,
                        &answer);
  return static_cast<short>(LOWORD(answer));
}

class ScaledWindow : public testing::Test {
 protected:
  ScaledWindow() {
    // Measured in the screen's own pixels, as the program places its window.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }

  const UINT dpi = ScreenDpi();
  ScratchDirectory dir;
  ProgramWindow program{MAZE_PROGRAM, dir.Path().string()};
};

// The screen is at the DPI the runner asked for, if it asked.
TEST(Screen, IsAtTheDpiAsked) {
  if (const char* asked = std::getenv("MAZE_SCREEN_DPI")) {
    EXPECT_EQ(ScreenDpi(), static_cast<UINT>(std::atoi(asked)));
  }
}

// The window's place, its client area and every control grow in proportion; the frame is the
// system's.
TEST_F(ScaledWindow, ScalesTheClientAreaAndEveryControlFrom96Dpi) {
  RECT frame{};
  ::AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, 96);
  const SIZE designedClient{kWindow.width - (frame.right - frame.left),
                            kWindow.height - (frame.bottom - frame.top)};
  const Place window = PlaceOf(program.Window());
  EXPECT_EQ(window.left, Scaled(kWindow.left, dpi));
  EXPECT_EQ(window.top, Scaled(kWindow.top, dpi));
  const SIZE client = ClientSize(program.Window());
  EXPECT_EQ(client.cx, Scaled(designedClient.cx, dpi));
  EXPECT_EQ(client.cy, Scaled(designedClient.cy, dpi));

  const std::vector<HWND> controls = program.Controls();
  ASSERT_EQ(controls.size(), std::size(kLayout));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(PlaceOf(controls[i]), Scaled(kLayout[i].place, dpi)) << kLayout[i].text;
  }
  // All of them show: there is nothing to scroll.
  EXPECT_FALSE(::GetWindowLongW(program.Window(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

// Each box shows its text in the font of the DPI, whole; each button's caption fits it.
TEST_F(ScaledWindow, CutsNoTextOff) {
  const ScaledGuiFont font(dpi);
  const std::vector<HWND> controls = program.Controls();
  ASSERT_EQ(controls.size(), std::size(kLayout));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(kLayout[i].text);
    const std::string text = kLayout[i].text;
    const SIZE extent = font.Extent(text);
    const SIZE client = ClientSize(controls[i]);
    EXPECT_LE(extent.cy, client.cy);
    if (ClassOf(controls[i]) == "Button") {
      EXPECT_LT(extent.cx, client.cx);
      continue;
    }
    // A box lays its text out in the font of the DPI, and it fits the box.
    EXPECT_EQ(LeftOfCharacter(controls[i], 4) - LeftOfCharacter(controls[i], 0),
              font.Extent(text.substr(0, 4)).cx);
    EXPECT_LE(LeftOfCharacter(controls[i], 0) + extent.cx, client.cx);
  }
}

// The error box grows with the screen as the window does: its OK button is as much larger as
// the window's buttons, and its caption fits.
TEST_F(ScaledWindow, GrowsTheErrorBoxsButton) {
  const std::vector<HWND> controls = program.Controls();
  ASSERT_EQ(controls.size(), std::size(kLayout));
  SetTextOf(controls[4], "missing.txt");  // Edit1
  program.Click(controls[3]);             // Button1
  HWND const box = program.WaitForBox();
  ASSERT_NE(box, nullptr);
  HWND ok = nullptr;
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == "Button") ok = child;
  }
  ASSERT_NE(ok, nullptr);
  const Place place = PlaceOf(ok);
  EXPECT_EQ(place.width, Scaled(88, dpi));
  EXPECT_EQ(place.height, Scaled(26, dpi));
  EXPECT_LT(ScaledGuiFont(dpi).Extent("OK").cx, place.width);
  EXPECT_TRUE(CloseBox(box));
}

}  // namespace

/*
 * Scales sizes designed at the design DPI to a window's DPI, and converts between the outer and
 * client sizes of a window style. Newer user32 calls are looked up at run time. When they are
 * absent or fail, the system-wide DPI and the frame size from AdjustWindowRectEx are used instead.
 */
#include "classlib/forms/win32/DisplayScale.h"

namespace {

// Characters of the design's font are 11 pixels high at 96 DPI (8 points).
constexpr int kDesignCharacterHeight = 11;

// A call of user32 that a system may lack, or null.
template <typename Function>
Function UserCall(const char* name) {
  const FARPROC found = ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

UINT SystemDpi() {
  HDC const screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  // If the screen cannot be read, the design DPI is returned, so sizes stay as designed.
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

// The frame of a window of `style` at `dpi`, as a rectangle around an empty client area.
RECT FrameOf(DWORD style, UINT dpi) {
  static const auto adjustForDpi =
      UserCall<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
  RECT frame{};
  // A missing or failed per-DPI call falls back to AdjustWindowRectEx, which takes no DPI, and
  // frame is cleared first.
  if (adjustForDpi != nullptr && adjustForDpi(&frame, style, FALSE, 0, dpi)) return frame;
  frame = {};
  ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  return frame;
}

}  // namespace

UINT DpiOf(HWND window) {
  static const auto dpiForWindow = UserCall<GetDpiForWindowCall>("GetDpiForWindow");
  const UINT dpi = dpiForWindow != nullptr ? dpiForWindow(window) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

int Scaled(int designed, UINT dpi) {
  // MulDiv multiplies before it divides and rounds to the nearest integer. At twice the design
  // DPI, 11 becomes 22; at one and a half times, 16.5 rounds to 17.
  return ::MulDiv(designed, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

Bounds Scaled(const Bounds& designed, UINT dpi) {
  return {Scaled(designed.left, dpi), Scaled(designed.top, dpi), Scaled(designed.width, dpi),
          Scaled(designed.height, dpi)};
}

SIZE ClientSizeWithin(SIZE outer, DWORD style, UINT dpi) {
  const RECT frame = FrameOf(style, dpi);
  return {outer.cx - (frame.right - frame.left), outer.cy - (frame.bottom - frame.top)};
}

SIZE OuterSizeAround(SIZE client, DWORD style, UINT dpi) {
  const RECT frame = FrameOf(style, dpi);
  return {client.cx + (frame.right - frame.left), client.cy + (frame.bottom - frame.top)};
}

FontHandle GuiFontFor(UINT dpi) {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  // A negative height asks for that character height rather than cell height, and a zero width
  // lets the font mapper choose the width.
  font.lfHeight = -Scaled(kDesignCharacterHeight, dpi);
  font.lfWidth = 0;
  return FontHandle(::CreateFontIndirectW(&font));
}

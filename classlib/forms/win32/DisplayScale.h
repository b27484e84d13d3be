#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "classlib/forms/FormDesign.h"

// The window is designed at 96 pixels per inch; on a screen of another setting its size, its
// controls and its font grow or shrink in proportion. The calls that tell a window's own DPI
// came with Windows 10; before it, the system's DPI applies to every window.

constexpr UINT kDesignDpi = 96;

// The DPI the window is shown at: its monitor's, or the system's where that is all there is.
UINT DpiOf(HWND window);

// A designed length in pixels at `dpi`.
int Scaled(int designed, UINT dpi);
Bounds Scaled(const Bounds& designed, UINT dpi);

// The size of a window's client area within outer bounds of `outer`, and the other way round,
// with the frame of a window of `style` at `dpi`.
SIZE ClientSizeWithin(SIZE outer, DWORD style, UINT dpi);
SIZE OuterSizeAround(SIZE client, DWORD style, UINT dpi);

struct FontDeleter {
  void operator()(HFONT font) const noexcept { ::DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The system's default GUI font at the window's design size, characters 11 pixels high at 96
// DPI, made for `dpi`.
FontHandle GuiFontFor(UINT dpi);

#pragma once

#include <string_view>

// A rectangle in pixels at 96 DPI, which the window system scales to the screen's: for a window
// its outer bounds on the screen, frame included; for a control its place in the window's
// client area.
struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

// A window's caption and outer bounds as designed.
struct FormDesign {
  std::string_view caption;
  Bounds bounds;
};

// A control as designed: its name (what screen readers call it), its place in the window's
// client area, and its first text or caption.
struct ControlDesign {
  std::string_view name;
  Bounds bounds;
  std::string_view text;
};

#pragma once

#include <windows.h>

#include "classlib/core/MemoView.h"

// How a memo's text looks on the screen: the advances of the code page's characters measured in
// the memo's font, and its rows drawn with exactly those advances, so that what shows is where
// the memo's layout puts it.

struct MemoFontMeasures {
  TextMetrics metrics;
  int averageCharWidth = 1;
};

// The font's measures; with no font, the system font's. A character of the code page that has
// no glyph of its own (a control character) shows as an empty box of the average width.
MemoFontMeasures MeasureMemoFont(HFONT font);

// Draws `row` with its top left corner at `at`, as far as `right`, in the font selected into
// `dc`; the selection shows when `showSelection` is set.
void DrawMemoRow(HDC dc, const MemoView& view, const Row& row, POINT at, int right,
                 bool showSelection);

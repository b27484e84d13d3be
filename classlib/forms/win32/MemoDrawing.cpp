/*
 * Measures how each of the code page's 256 bytes advances in a font, then draws one row of memo
 * text with exactly those advances. MeasuringContext selects the font into the screen's device
 * context and puts the old object back when it is destroyed. CharacterRun collects up to 256
 * characters of one colour and sends them to ExtTextOutW with their advances given one by one.
 * DrawMemoRow feeds a run character by character and must call Draw at the end, or the last pieces
 * are never drawn.
 */
#include "classlib/forms/win32/MemoDrawing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "classlib/core/CodePage.h"

namespace {

wchar_t CharOf(unsigned char byte) { return static_cast<wchar_t>(Cp1252ToUnicode(byte)); }

// Judged by the Unicode character the byte maps to: below 0x20, or from 0x7F to 0x9F.
bool IsControl(unsigned char byte) {
  const wchar_t c = CharOf(byte);
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The screen's device context with a font selected into it, for measuring.
class MeasuringContext {
 public:
  explicit MeasuringContext(HFONT font) : dc_(::GetDC(nullptr)) {
    previous_ = ::SelectObject(dc_, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
  }
  ~MeasuringContext() {
    ::SelectObject(dc_, previous_);
    ::ReleaseDC(nullptr, dc_);
  }
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;

  HDC Get() const noexcept { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Characters of one colour on one row, each at the place the layout gives it, drawn in pieces
// of a fixed size so that painting takes no memory.
class CharacterRun {
 public:
  CharacterRun(HDC dc, int top) : dc_(dc), top_(top) {}

  // A run is flushed when it is full or its colour changes, so each ExtTextOutW call draws one
  // colour. For example, 300 characters of one colour go out as 256 here and 44 at the caller's
  // final Draw.
  void Add(int x, wchar_t c, int advance, COLORREF colour) {
    if (count_ == chars_.size() || (count_ > 0 && colour != colour_)) Draw();
    if (count_ == 0) {
      left_ = x;
      colour_ = colour;
    }
    chars_[count_] = c;
    advances_[count_] = advance;
    ++count_;
  }

  void Draw() {
    if (count_ == 0) return;
    ::SetTextColor(dc_, colour_);
    ::ExtTextOutW(dc_, left_, top_, 0, nullptr, chars_.data(), static_cast<UINT>(count_),
                  advances_.data());
    count_ = 0;
  }

 private:
  HDC dc_;
  int top_;
  int left_ = 0;
  COLORREF colour_ = 0;
  std::array<wchar_t, 256> chars_{};
  std::array<INT, 256> advances_{};
  std::size_t count_ = 0;
};

}  // namespace

MemoFontMeasures MeasureMemoFont(HFONT font) {
  const MeasuringContext context(font);
  HDC const dc = context.Get();
  TEXTMETRICW text{};
  ::GetTextMetricsW(dc, &text);
  MemoFontMeasures measures;
  // Kept at least 1 so that boxes and the tab stop never get zero width.
  measures.averageCharWidth = std::max<int>(text.tmAveCharWidth, 1);
  const int boxWidth = std::max(measures.averageCharWidth, 2);
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    INT width = boxWidth;
    // Control bytes skip the font query and take the box width; a failed query falls back to it
    // too. For example, an average width of 7 gives boxes 7 wide and a tab stop of 56.
    if (!IsControl(c) && !::GetCharWidth32W(dc, CharOf(c), CharOf(c), &width)) width = boxWidth;
    measures.metrics.advance[c] = std::max<int>(width, 0);
  }
  measures.metrics.tabStop = 8 * measures.averageCharWidth;
  measures.metrics.lineHeight = std::max<int>(text.tmHeight, 1);
  return measures;
}

void DrawMemoRow(HDC dc, const MemoView& view, const Row& row, POINT at, int right,
                 bool showSelection) {
  const int lineHeight = view.Metrics().lineHeight;
  const Selection& selection = view.Selected();
  if (showSelection) {
    if (const auto span = view.SelectedSpan(row)) {
      const RECT highlight{at.x + span->first, at.y, at.x + span->second, at.y + lineHeight};
      ::FillRect(dc, &highlight, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    }
  }
  const std::string_view text = view.Text();
  CharacterRun run(dc, at.y);
  int x = 0;
  // Stops at the row's end or once the next character would start at or past `right`.
  for (std::size_t pos = row.start; pos < row.end && at.x + x < right; ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    const int advance = view.AdvanceAt(byte, x);
    const bool selected = showSelection && pos >= selection.Start() && pos < selection.End();
    const COLORREF colour = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (IsControl(byte)) {
      // The box is inset 1 at the left, 2 at the top and 3 at the bottom, and its right edge stays
      // at least 2 in. With an advance of 7 it spans x+1 to x+5.
      const RECT box{at.x + x + 1, at.y + 2, at.x + x + std::max(advance - 2, 2),
                     at.y + lineHeight - 3};
      // Each control character gets its own brush in the character's colour, deleted once the
      // frame is drawn.
      HBRUSH const pen = ::CreateSolidBrush(colour);
      ::FrameRect(dc, &box, pen);
      ::DeleteObject(pen);
    }
    // Blanks and boxes are drawn as blanks, so that the row's characters stay one run.
    const bool blank = byte == '\t' || IsControl(byte);
    run.Add(at.x + x, blank ? L' ' : CharOf(byte), advance, colour);
    x += advance;
  }
  run.Draw();
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// How wide a memo's characters are in the font it shows them in, in pixels: each code-page
// byte has its own advance, and a tab reaches the next tab stop.
struct TextMetrics {
  std::array<int, 256> advance{};
  int tabStop = 64;
  int lineHeight = 16;
};

// A row as the memo shows it: a whole line, or the part of a longer line that fits the width.
struct Row {
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  std::size_t start = 0;  // its first byte
  std::size_t end = 0;    // after its last byte: its line's break, the next row, or the text's end
  std::size_t next = 0;   // where the next row starts, kNone after the text's last row

  bool Last() const noexcept { return next == kNone; }
  // Whether the row ends where its line goes on in the next row.
  bool Wrapped() const noexcept { return next == end; }
};

// How a memo's text falls into rows at a given width: lines wrap after the last blank that
// fits, or anywhere within a word wider than the row; blanks at a row's end hang beyond it.
// A row depends only on the text from its start, so the rows on screen are found from the top
// one alone. Going back needs the rows of a line from its start: they are kept for the lines
// last asked about and mended after an edit, so that a line of millions of characters is
// wrapped once, and an edit in it costs the rows it changes.
class WrapLayout {
 public:
  // `text` is the held text, read at every call.
  explicit WrapLayout(const std::string& text) : text_(text) {}

  const TextMetrics& Metrics() const noexcept { return metrics_; }
  void SetMetrics(const TextMetrics& metrics);
  int Width() const noexcept { return width_; }
  void SetWidth(int width);

  // The text was set anew.
  void Forget() noexcept { lines_.clear(); }
  // The text has just had `removed` bytes at `offset` replaced by `inserted` bytes. Without
  // the memory to mend the rows kept, it forgets them.
  void TextSpliced(std::size_t offset, std::size_t removed, std::size_t inserted) noexcept;

  // The row that starts at `rowStart`, which must be the start of a row.
  Row RowAt(std::size_t rowStart) const noexcept;
  // The start of the row in which the cursor at `position` shows: where a line wraps, the
  // place between two rows shows at the start of the second.
  std::size_t RowStartOf(std::size_t position);
  std::optional<std::size_t> PreviousRowStart(std::size_t rowStart);

  // How far a character reaches at `x` from its row's start.
  int AdvanceAt(unsigned char c, int x) const noexcept {
    return c == '\t' ? (x / metrics_.tabStop + 1) * metrics_.tabStop - x : metrics_.advance[c];
  }
  // The distance of `position` from its row's start.
  int XOf(const Row& row, std::size_t position) const noexcept;
  // The step in `row` nearest to `x`; on a wrapped row, at the latest the one before its end,
  // which shows on the next row.
  std::size_t PositionAt(const Row& row, int x) const noexcept;

 private:
  // The rows of one line, from its start as far as they are known.
  struct WrappedLine {
    std::size_t start = 0;
    std::size_t end = 0;  // its break, or the text's end
    std::vector<std::uint32_t> rowStarts{0};  // from the line's start
    bool complete = false;
    std::uint64_t used = 0;
  };

  void Mend(std::size_t offset, std::size_t removed, std::size_t inserted);
  WrappedLine& LineHolding(std::size_t position);
  void WrapAsFarAs(WrappedLine& line, std::size_t position) const;
  void Rewrap(WrappedLine& line, std::size_t offset, std::size_t removed,
              std::size_t inserted) const;

  const std::string& text_;
  TextMetrics metrics_;
  int width_ = 1;
  std::vector<WrappedLine> lines_;  // the lines last asked about
  std::uint64_t uses_ = 0;
};

#pragma once

#include <cstddef>
#include <string_view>

// Where the cursor may stand in a memo's text and how it steps through it. The text is 8-bit
// characters whose line breaks are CR LF pairs, lone CRs or lone LFs; a break is one step, so
// the cursor never stands between the CR and the LF of a pair. Positions are byte offsets.

inline bool IsBreakByte(char c) noexcept { return c == '\r' || c == '\n'; }

// The length of the break that starts at `pos`: 2 for a pair, 1 for a lone CR or LF, else 0.
std::size_t BreakLengthAt(std::string_view text, std::size_t pos) noexcept;

// Whether the cursor may stand at `pos` (0 to the text's size).
bool IsStep(std::string_view text, std::size_t pos) noexcept;

// `pos` or, between a CR and its LF, the place before the CR.
std::size_t SnapToStep(std::string_view text, std::size_t pos) noexcept;

// One step on from `pos`, or the text's size at its end; one step back, or 0 at its start.
std::size_t NextStep(std::string_view text, std::size_t pos) noexcept;
std::size_t PreviousStep(std::string_view text, std::size_t pos) noexcept;

// The first break at or after `from`, or the text's size when there is none.
std::size_t FindBreak(std::string_view text, std::size_t from) noexcept;
// Just after the last break that ends before `before`, or 0 when there is none.
std::size_t AfterLastBreak(std::string_view text, std::size_t before) noexcept;

// The line that holds `pos`: it starts after the break before it and ends at its own break.
inline std::size_t LineStart(std::string_view text, std::size_t pos) noexcept {
  return AfterLastBreak(text, pos);
}
inline std::size_t LineEnd(std::string_view text, std::size_t pos) noexcept {
  return FindBreak(text, pos);
}

// Whether the text holds a break anywhere.
inline bool HasBreak(std::string_view text) noexcept {
  return FindBreak(text, 0) < text.size();
}

// Word moves, as Ctrl with the arrow keys makes them. A word is a run of letters and digits
// (those of the code page included) or of other marks; blanks between words are passed over,
// and a line break is a stop of its own.
std::size_t NextWordStart(std::string_view text, std::size_t pos) noexcept;
std::size_t PreviousWordStart(std::string_view text, std::size_t pos) noexcept;

// The word at `pos` (the run the character after it belongs to, or before it at a line's end),
// as a double click selects it.
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
};
TextRange WordAt(std::string_view text, std::size_t pos) noexcept;

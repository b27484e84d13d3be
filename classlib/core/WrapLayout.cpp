#include "WrapLayout.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "TextSteps.h"

namespace {

// Lines whose rows are kept; more lines are wrapped again when they are asked about again.
constexpr std::size_t kKeptLines = 8;
// How far past an edit its line is wrapped again at once when the rows that follow do not fall
// back into step with the old ones, as in a line without blanks, where every row after the
// edit moves by what it added. The rest is wrapped when it is asked for.
constexpr std::size_t kRewrapReach = std::size_t{1} << 16;

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::size_t BreakBefore(std::string_view text, std::size_t lineStart) noexcept {
  return lineStart >= 2 && text[lineStart - 2] == '\r' && text[lineStart - 1] == '\n' ? 2 : 1;
}

}  // namespace

void WrapLayout::SetMetrics(const TextMetrics& metrics) {
  metrics_ = metrics;
  metrics_.tabStop = std::max(metrics_.tabStop, 1);
  metrics_.lineHeight = std::max(metrics_.lineHeight, 1);
  Forget();
}

void WrapLayout::SetWidth(int width) {
  width = std::max(width, 1);
  if (width == width_) return;
  width_ = width;
  Forget();
}

Row WrapLayout::RowAt(std::size_t rowStart) const noexcept {
  const std::string_view text = text_;
  int x = 0;
  bool afterBlank = false;
  std::size_t lastChance = Row::kNone;  // where the row may end after the blanks before it
  for (std::size_t pos = rowStart; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsBreakByte(c)) return {rowStart, pos, pos + BreakLengthAt(text, pos)};
    const auto byte = static_cast<unsigned char>(c);
    if (IsBlank(c)) {
      x += AdvanceAt(byte, x);
      afterBlank = true;
      continue;
    }
    if (afterBlank) {
      lastChance = pos;
      afterBlank = false;
    }
    const int advance = metrics_.advance[byte];
    if (x + advance > width_ && pos > rowStart) {
      const std::size_t end = lastChance != Row::kNone ? lastChance : pos;
      return {rowStart, end, end};
    }
    x += advance;
  }
  return {rowStart, text.size(), Row::kNone};
}

std::size_t WrapLayout::RowStartOf(std::size_t position) {
  WrappedLine& line = LineHolding(position);
  WrapAsFarAs(line, position);
  const auto offset = static_cast<std::uint32_t>(position - line.start);
  const auto after = std::upper_bound(line.rowStarts.begin(), line.rowStarts.end(), offset);
  return line.start + *(after - 1);
}

std::optional<std::size_t> WrapLayout::PreviousRowStart(std::size_t rowStart) {
  if (rowStart == 0) return std::nullopt;
  const std::string_view text = text_;
  if (IsBreakByte(text[rowStart - 1])) return RowStartOf(rowStart - BreakBefore(text, rowStart));
  return RowStartOf(rowStart - 1);
}

int WrapLayout::XOf(const Row& row, std::size_t position) const noexcept {
  int x = 0;
  for (std::size_t pos = row.start; pos < position && pos < row.end; ++pos) {
    x += AdvanceAt(static_cast<unsigned char>(text_[pos]), x);
  }
  return x;
}

std::size_t WrapLayout::PositionAt(const Row& row, int x) const noexcept {
  const std::size_t last = row.Wrapped() && row.end > row.start ? row.end - 1 : row.end;
  int reached = 0;
  for (std::size_t pos = row.start; pos < last; ++pos) {
    const int advance = AdvanceAt(static_cast<unsigned char>(text_[pos]), reached);
    if (x < reached + (advance + 1) / 2) return pos;
    reached += advance;
  }
  return last;
}

WrapLayout::WrappedLine& WrapLayout::LineHolding(std::size_t position) {
  ++uses_;
  for (WrappedLine& line : lines_) {
    if (line.start <= position && position <= line.end) {
      line.used = uses_;
      return line;
    }
  }
  if (lines_.size() == kKeptLines) {
    lines_.erase(std::min_element(lines_.begin(), lines_.end(),
                                  [](const auto& a, const auto& b) { return a.used < b.used; }));
  }
  WrappedLine& line = lines_.emplace_back();
  line.start = LineStart(text_, position);
  line.end = LineEnd(text_, position);
  line.used = uses_;
  return line;
}

void WrapLayout::WrapAsFarAs(WrappedLine& line, std::size_t position) const {
  while (!line.complete && line.start + line.rowStarts.back() <= position) {
    const Row row = RowAt(line.start + line.rowStarts.back());
    if (row.Wrapped()) {
      line.rowStarts.push_back(static_cast<std::uint32_t>(row.next - line.start));
    } else {
      line.complete = true;
    }
  }
}

void WrapLayout::TextSpliced(std::size_t offset, std::size_t removed,
                             std::size_t inserted) noexcept {
  try {
    Mend(offset, removed, inserted);
  } catch (const std::bad_alloc&) {
    // Rows not known are wrapped again when they are asked for.
    Forget();
  }
}

void WrapLayout::Mend(std::size_t offset, std::size_t removed, std::size_t inserted) {
  const bool insertedBreak = FindBreak(std::string_view(text_).substr(0, offset + inserted),
                                       offset) < offset + inserted;
  for (auto line = lines_.begin(); line != lines_.end();) {
    if (line->end < offset) {
      ++line;
    } else if (offset + removed < line->start) {
      line->start = line->start + inserted - removed;
      line->end = line->end + inserted - removed;
      ++line;
    } else if (offset >= line->start && offset + removed <= line->end && !insertedBreak) {
      Rewrap(*line, offset, removed, inserted);
      ++line;
    } else {
      line = lines_.erase(line);
    }
  }
}

// Wraps the line again from the row before the edit's, which a word may now join, until a row
// starts where one started before the edit: from there on the rows are the old ones, moved. The
// rows are mended in place: a copy of a line's rows at every keystroke would cost a long line
// more than the edit itself.
void WrapLayout::Rewrap(WrappedLine& line, std::size_t offset, std::size_t removed,
                        std::size_t inserted) const {
  std::vector<std::uint32_t>& starts = line.rowStarts;
  const auto editStart = static_cast<std::uint32_t>(offset - line.start);
  const bool oldComplete = line.complete;
  const auto editRow = static_cast<std::size_t>(
      std::upper_bound(starts.begin(), starts.end(), editStart) - starts.begin() - 1);
  // The rows before the edit's row's predecessor stay as they are.
  const std::size_t kept = editRow == 0 ? 1 : editRow;
  line.complete = false;
  line.end = line.end + inserted - removed;
  // An edit beyond the rows known so far: they are wrapped when they are asked for.
  if (!oldComplete && editRow + 1 == starts.size()) {
    starts.resize(kept);
    return;
  }

  const std::size_t oldEditEnd = editStart + removed;
  const std::size_t newEditEnd = editStart + inserted;
  // The old rows from `from` to `to` give way to the ones found anew.
  std::vector<std::uint32_t> fresh;
  const auto replace = [&](std::size_t from, std::size_t to) {
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(from),
                 starts.begin() + static_cast<std::ptrdiff_t>(to));
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(from), fresh.begin(), fresh.end());
  };
  auto match = static_cast<std::size_t>(
      std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(kept), starts.end(), oldEditEnd) -
      starts.begin());
  std::size_t last = starts[kept - 1];
  while (true) {
    const Row row = RowAt(line.start + last);
    if (!row.Wrapped()) {
      replace(kept, starts.size());
      line.complete = true;
      return;
    }
    const std::size_t next = row.next - line.start;
    if (next >= newEditEnd) {
      const std::size_t oldNext = next - newEditEnd + oldEditEnd;
      while (match < starts.size() && starts[match] < oldNext) ++match;
      if (match < starts.size() && starts[match] == oldNext) {
        for (std::size_t moved = match; moved < starts.size(); ++moved) {
          starts[moved] = static_cast<std::uint32_t>(starts[moved] - oldEditEnd + newEditEnd);
        }
        replace(kept, match);
        line.complete = oldComplete;
        return;
      }
      if ((match == starts.size() && !oldComplete) || next > newEditEnd + kRewrapReach) {
        // Past what was known before the edit, or far enough past the edit: the rest is
        // wrapped when it is asked for.
        fresh.push_back(static_cast<std::uint32_t>(next));
        replace(kept, starts.size());
        return;
      }
    }
    fresh.push_back(static_cast<std::uint32_t>(next));
    last = next;
  }
}

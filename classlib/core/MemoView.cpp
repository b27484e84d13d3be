/*
 * Shows a memo's text as wrapped rows and turns keys, clicks and drags into calls on a MemoEditor,
 * whose observer it is. top_ holds the start of the first shown row; resizes, metric changes and
 * edits keep it a row start. layout_ maps positions to rows and back. goalX_ holds the column that
 * Up, Down and page moves aim for, and any other move or edit resets it. Every change asks the
 * listener to repaint through Changed, and the editor's notices are passed on to that listener.
 */
#include "MemoView.h"

#include <algorithm>
#include <new>

#include "TextSteps.h"

MemoView::MemoView(MemoText& text) : editor_(text), layout_(text.View()) {
  editor_.SetObserver(this);
}

MemoView::~MemoView() { editor_.SetObserver(nullptr); }

void MemoView::SetMetrics(const TextMetrics& metrics) {
  layout_.SetMetrics(metrics);
  // New metrics can rewrap the text, so top_ may no longer start a row.
  top_ = RowStartOrLineStart(top_);
  Changed();
}

void MemoView::SetSize(int width, int height) {
  // Kept at least 1, so VisibleRows always yields a row.
  height_ = std::max(height, 1);
  if (width != layout_.Width()) {
    layout_.SetWidth(width);
    top_ = RowStartOrLineStart(top_);
  }
  Changed();
}

std::vector<Row> MemoView::VisibleRows() const {
  std::vector<Row> rows;
  const int lineHeight = Metrics().lineHeight;
  // A partly shown last row counts: a height of 50 with rows 20 high gives three rows.
  for (std::size_t start = top_; static_cast<int>(rows.size()) * lineHeight < height_;) {
    rows.push_back(layout_.RowAt(start));
    if (rows.back().Last()) break;
    start = rows.back().next;
  }
  return rows;
}

std::optional<std::pair<int, int>> MemoView::SelectedSpan(const Row& row) const noexcept {
  const Selection& selection = Selected();
  const std::size_t from = std::max(selection.Start(), row.start);
  const std::size_t to = std::min(selection.End(), row.end);
  // When the selection runs across a line break, not a wrap, the break is marked with one space's
  // width after the row.
  const bool breakSelected = !row.Wrapped() && !row.Last() && selection.Start() <= row.end &&
                             selection.End() > row.end;
  if (from >= to && !breakSelected) return std::nullopt;
  const int left = from < to ? XOf(row, from) : XOf(row, row.end);
  int right = from < to ? XOf(row, to) : left;
  if (breakSelected) right += AdvanceAt(' ', right);
  return std::pair{left, right};
}

std::optional<MemoView::Point> MemoView::PointOf(std::size_t cursor) const noexcept {
  if (cursor < top_) return std::nullopt;
  const int lineHeight = Metrics().lineHeight;
  std::size_t start = top_;
  for (int y = 0; y < height_; y += lineHeight) {
    const Row row = layout_.RowAt(start);
    // A wrapped row's end is shown as the next row's start, so the cursor at that position belongs
    // to the next row.
    if (cursor < row.end || (cursor == row.end && !row.Wrapped())) {
      return Point{XOf(row, cursor), y};
    }
    if (row.Last()) break;
    start = row.next;
  }
  return std::nullopt;
}

Row MemoView::RowOf(std::size_t position) {
  return layout_.RowAt(layout_.RowStartOf(SnapToStep(Text(), position)));
}

std::size_t MemoView::PositionAt(Point point) const noexcept {
  // Points above the view count as its first row; RowsDown stops at the last row.
  const int row = std::max(point.y, 0) / Metrics().lineHeight;
  return layout_.PositionAt(layout_.RowAt(RowsDown(top_, row)), point.x);
}

void MemoView::Press(MemoKey key, bool extend) {
  const std::string_view text = Text();
  const Selection& selection = Selected();
  const std::size_t cursor = selection.cursor;
  // Without Shift, an arrow across a selection stops at its edge.
  const bool collapse = !extend && !selection.Empty();
  switch (key) {
    case MemoKey::Left:
      return MoveTo(collapse ? selection.Start() : PreviousStep(text, cursor), extend);
    case MemoKey::Right:
      return MoveTo(collapse ? selection.End() : NextStep(text, cursor), extend);
    case MemoKey::WordLeft:
      return MoveTo(PreviousWordStart(text, cursor), extend);
    case MemoKey::WordRight:
      return MoveTo(NextWordStart(text, cursor), extend);
    case MemoKey::Up:
      return MoveVertically(-1, extend, false);
    case MemoKey::Down:
      return MoveVertically(1, extend, false);
    case MemoKey::PageUp:
      // A page is one row less than the full rows, and at least 1: a height of 100 with rows 20
      // high moves 4 rows.
      return MoveVertically(-std::max(FullRows() - 1, 1), extend, true);
    case MemoKey::PageDown:
      return MoveVertically(std::max(FullRows() - 1, 1), extend, true);
    case MemoKey::RowStart:
      return MoveTo(layout_.RowStartOf(cursor), extend);
    case MemoKey::RowEnd: {
      const Row row = layout_.RowAt(layout_.RowStartOf(cursor));
      // A wrapped row's end shows on the next row, so the cursor goes one before it; MoveCursor
      // snaps it to a step.
      return MoveTo(row.Wrapped() ? row.end - 1 : row.end, extend);
    }
    case MemoKey::TextStart:
      return MoveTo(0, extend);
    case MemoKey::TextEnd:
      return MoveTo(text.size(), extend);
    case MemoKey::Backspace:
    case MemoKey::WordBackspace:
      editor_.DeleteBack(key == MemoKey::WordBackspace);
      break;
    case MemoKey::Delete:
    case MemoKey::WordDelete:
      editor_.DeleteOn(key == MemoKey::WordDelete);
      break;
    case MemoKey::Return:
      editor_.Type("\r\n");
      break;
    case MemoKey::SelectAll:
      // Selecting leaves the rows where they are.
      return editor_.SelectAll();
    case MemoKey::Undo:
      editor_.Undo();
      break;
    case MemoKey::Redo:
      editor_.Redo();
      break;
  }
  // Only edits and undo steps reach this point; moves scroll in MoveTo.
  EnsureCursorVisible();
}

void MemoView::Type(std::string_view typed) {
  editor_.Type(typed);
  EnsureCursorVisible();
}

void MemoView::Insert(std::string_view text) {
  editor_.Insert(text);
  EnsureCursorVisible();
}

void MemoView::DeleteSelection() {
  editor_.DeleteSelection();
  EnsureCursorVisible();
}

void MemoView::Select(Selection selection) { editor_.Select(selection); }

void MemoView::Click(Point point, int clicks, bool extend) {
  const std::size_t position = PositionAt(point);
  if (extend) {
    // A drag after a Shift click goes on from where the selection began.
    clickUnit_ = ClickUnit::Step;
    clicked_ = {Selected().anchor, Selected().anchor};
    return MoveTo(position, true);
  }
  // clicked_ keeps the first unit hit, so a drag grows the selection by whole words or lines.
  clickUnit_ = clicks >= 3 ? ClickUnit::Line : clicks == 2 ? ClickUnit::Word : ClickUnit::Step;
  clicked_ = UnitAt(position);
  editor_.Select({clicked_.start, clicked_.end});
  goalX_.reset();
}

void MemoView::DragTo(Point point) {
  // Past either edge, each drag call scrolls one row.
  if (point.y < 0) ScrollRows(-1);
  if (point.y >= height_) ScrollRows(1);
  const TextRange reached = UnitAt(PositionAt(point));
  // A double click on [10, 15) dragged to the word [20, 24) selects {10, 24}; dragged to [2, 6),
  // it selects {15, 2}.
  if (reached.start < clicked_.start) {
    editor_.Select({clicked_.end, reached.start});
  } else {
    editor_.Select({clicked_.start, std::max(reached.end, clicked_.end)});
  }
  goalX_.reset();
}

void MemoView::MoveSelectionTo(std::size_t position) {
  editor_.MoveSelectionTo(position);
  EnsureCursorVisible();
}

void MemoView::DropAt(std::size_t position, std::string_view text) {
  editor_.MoveCursor(position, false);
  Insert(text);
}

void MemoView::ScrollRows(int rows) {
  top_ = rows > 0 ? RowsDown(top_, rows) : RowsUp(top_, -rows);
  Changed();
}

void MemoView::ShowPosition(std::size_t position) {
  const std::size_t row = layout_.RowStartOf(SnapToStep(Text(), position));
  // The last fully shown row starts FullRows() - 1 rows below top_.
  const std::size_t lastShown = RowsDown(top_, FullRows() - 1);
  if (row < top_) {
    top_ = row;
  } else if (row > lastShown) {
    top_ = RowsUp(row, FullRows() - 1);
  }
  Changed();
}

void MemoView::TextSpliced(const SplicedText& edit) {
  layout_.TextSpliced(edit.offset, edit.removed.size(), edit.inserted.size());
  // Past the edit, top_ shifts by the length change; inside the removed bytes it falls back to the
  // edit's offset. For example, replacing 10 bytes at 40 with 3 moves top_ 100 to 93 and top_ 45
  // to 40.
  if (top_ > edit.offset) {
    top_ = top_ >= edit.offset + edit.removed.size()
               ? top_ - edit.removed.size() + edit.inserted.size()
               : edit.offset;
  }
  top_ = RowStartOrLineStart(top_);
  goalX_.reset();
  if (listener_ != nullptr) listener_->TextSpliced(edit);
  Changed();
}

void MemoView::TextReplaced() {
  layout_.Forget();
  top_ = 0;
  goalX_.reset();
  clicked_ = {};
  if (listener_ != nullptr) listener_->TextReplaced();
  Changed();
}

void MemoView::SelectionMoved() {
  if (listener_ != nullptr) listener_->SelectionMoved();
  Changed();
}

int MemoView::FullRows() const noexcept { return std::max(height_ / Metrics().lineHeight, 1); }

std::size_t MemoView::RowsDown(std::size_t rowStart, int rows) const noexcept {
  for (; rows > 0; --rows) {
    const Row row = layout_.RowAt(rowStart);
    if (row.Last()) break;
    rowStart = row.next;
  }
  return rowStart;
}

std::size_t MemoView::RowsUp(std::size_t rowStart, int rows) {
  for (; rows > 0; --rows) {
    const std::optional<std::size_t> previous = layout_.PreviousRowStart(rowStart);
    if (!previous) break;
    rowStart = *previous;
  }
  return rowStart;
}

// The start of the row `position` shows in, or when there is no memory to find it, the start of
// its line, which is a row's start too.
std::size_t MemoView::RowStartOrLineStart(std::size_t position) noexcept {
  position = std::min(position, Text().size());
  try {
    return layout_.RowStartOf(position);
  } catch (const std::bad_alloc&) {
    // The layout is dropped, and the line start is found from the text alone.
    layout_.Forget();
    return LineStart(Text(), position);
  }
}

void MemoView::MoveVertically(int rows, bool extend, bool scroll) {
  const std::size_t cursor = Selected().cursor;
  const std::size_t from = layout_.RowStartOf(cursor);
  // Successive vertical moves keep aiming at the first move's x, so a short row passed on the way
  // does not pull the cursor left.
  const int x = goalX_ ? *goalX_ : XOf(layout_.RowAt(from), cursor);
  const std::size_t to = rows > 0 ? RowsDown(from, rows) : RowsUp(from, -rows);
  if (scroll) top_ = rows > 0 ? RowsDown(top_, rows) : RowsUp(top_, -rows);
  MoveTo(layout_.PositionAt(layout_.RowAt(to), x), extend);
  // Set after MoveTo, since MoveTo resets it.
  goalX_ = x;
}

void MemoView::MoveTo(std::size_t position, bool extend) {
  editor_.MoveCursor(position, extend);
  goalX_.reset();
  EnsureCursorVisible();
}

TextRange MemoView::UnitAt(std::size_t position) const noexcept {
  const std::string_view text = Text();
  switch (clickUnit_) {
    case ClickUnit::Word:
      return WordAt(text, position);
    case ClickUnit::Line: {
      const std::size_t end = LineEnd(text, position);
      // The break after the line is included, so a triple click takes its CR LF too.
      return {LineStart(text, position), end + BreakLengthAt(text, end)};
    }
    case ClickUnit::Step:
      break;
  }
  return {position, position};
}

void MemoView::EnsureCursorVisible() { ShowPosition(Selected().cursor); }

void MemoView::Changed() const {
  if (listener_ != nullptr) listener_->Repaint();
}

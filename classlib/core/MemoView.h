#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "MemoEditor.h"
#include "MemoText.h"
#include "TextSteps.h"
#include "WrapLayout.h"

// What a key does in a memo, whatever keyboard gave it.
enum class MemoKey {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  RowStart,
  RowEnd,
  PageUp,
  PageDown,
  TextStart,
  TextEnd,
  Backspace,
  Delete,
  WordBackspace,
  WordDelete,
  Return,
  SelectAll,
  Undo,
  Redo,
};

// A memo as the user sees and works it, without a window system: the held text wrapped into
// rows at the memo's width, the rows from the top one that fill its height, and the keys and
// clicks that move the cursor, select and edit there. A back end only draws the rows it is
// given and hands on what the user does; it keeps no text of its own, so what it shows, copies
// and reads aloud is the held text.
//
// Places on screen are pixels from the top left corner of the text's area.
class MemoView : private MemoEditor::Observer {
 public:
  // Told of every change of what the memo shows.
  class Listener {
   public:
    virtual void Repaint() = 0;
    virtual void TextSpliced(const SplicedText& /*edit*/) {}
    virtual void TextReplaced() {}
    virtual void SelectionMoved() {}

   protected:
    ~Listener() = default;
  };

  struct Point {
    int x = 0;
    int y = 0;
  };

  explicit MemoView(MemoText& text);
  ~MemoView();
  MemoView(const MemoView&) = delete;
  MemoView& operator=(const MemoView&) = delete;

  void SetListener(Listener* listener) noexcept { listener_ = listener; }

  std::string_view Text() const noexcept { return editor_.Text(); }
  const Selection& Selected() const noexcept { return editor_.Selected(); }
  std::string_view SelectedText() const noexcept { return editor_.SelectedText(); }
  bool CanUndo() const noexcept { return editor_.CanUndo(); }
  bool CanRedo() const noexcept { return editor_.CanRedo(); }

  const TextMetrics& Metrics() const noexcept { return layout_.Metrics(); }
  const WrapLayout& Layout() const noexcept { return layout_; }
  void SetMetrics(const TextMetrics& metrics);
  // The text's area; the text wraps at its width.
  void SetSize(int width, int height);

  // The rows that show, from the top one down, the last perhaps in part.
  std::vector<Row> VisibleRows() const;
  std::size_t Top() const noexcept { return top_; }
  // How far `position` is from its row's start.
  int XOf(const Row& row, std::size_t position) const noexcept {
    return layout_.XOf(row, position);
  }
  int AdvanceAt(unsigned char c, int x) const noexcept { return layout_.AdvanceAt(c, x); }
  // The part of `row` the selection covers, from and to; a line break selected shows as a
  // blank's width after the row.
  std::optional<std::pair<int, int>> SelectedSpan(const Row& row) const noexcept;
  // The top of the cursor, or of the place `position`, or none when it is scrolled out of
  // sight.
  std::optional<Point> CursorPoint() const noexcept { return PointOf(Selected().cursor); }
  std::optional<Point> PointOf(std::size_t position) const noexcept;
  // The row in which `position` shows.
  Row RowOf(std::size_t position);
  // The step nearest to a point; above the text the first row's, below it the last's.
  std::size_t PositionAt(Point point) const noexcept;

  void Press(MemoKey key, bool extend);
  void Type(std::string_view typed);
  // The clipboard's text, or a text dropped from outside, in place of the selection.
  void Insert(std::string_view text);
  void DeleteSelection();
  void Select(Selection selection);

  // A click with the mouse: one puts the cursor there, two select the word, three the line;
  // with `extend`, the selection is dragged to there.
  void Click(Point point, int clicks, bool extend);
  // The mouse moved with its button held since the click: the selection follows it, a word or
  // a line at a time as the click began it, and the rows scroll when it is above or below.
  void DragTo(Point point);
  // The selected text dragged to `position` of the same memo.
  void MoveSelectionTo(std::size_t position);
  void DropAt(std::size_t position, std::string_view text);

  void ScrollRows(int rows);
  // Scrolls the rows so that `position` shows.
  void ShowPosition(std::size_t position);

 private:
  enum class ClickUnit { Step, Word, Line };

  void TextSpliced(const SplicedText& edit) override;
  void TextReplaced() override;
  void SelectionMoved() override;

  int FullRows() const noexcept;
  std::size_t RowsDown(std::size_t rowStart, int rows) const noexcept;
  std::size_t RowsUp(std::size_t rowStart, int rows);
  std::size_t RowStartOrLineStart(std::size_t position) noexcept;
  void MoveVertically(int rows, bool extend, bool scroll);
  void MoveTo(std::size_t position, bool extend);
  TextRange UnitAt(std::size_t position) const noexcept;
  void EnsureCursorVisible();
  void Changed() const;

  MemoEditor editor_;
  WrapLayout layout_;
  int height_ = 1;
  std::size_t top_ = 0;
  std::optional<int> goalX_;  // where Up and Down aim, kept over rows of other lengths
  ClickUnit clickUnit_ = ClickUnit::Step;
  TextRange clicked_;  // the unit the click selected, which a drag keeps selected
  Listener* listener_ = nullptr;
};

/*
 * Turns keystrokes, clipboard pastes and mouse moves into edit steps and applies them to the held
 * text. Each step is a list of text changes with the selection before and after it. Record and
 * Undo/Redo reserve history room and text room before the first splice, so a memory failure leaves
 * text and history as they were. Undo plays a step's changes backwards in reverse order; Redo
 * plays them forwards. Keystrokes that follow one another grow the last step through JoinLast. The
 * text's change callback ignores the editor's own splices, made with applying_ raised; any other
 * change clears history and selection.
 */
#include "MemoEditor.h"

#include <algorithm>
#include <utility>

#include "Exceptions.h"
#include "TextSteps.h"

namespace {

// Holds a flag set for as long as it lives.
class FlagRaised {
 public:
  // The destructor lowers the flag again even when the guarded work throws.
  explicit FlagRaised(bool& flag) noexcept : flag_(flag) { flag_ = true; }
  ~FlagRaised() { flag_ = false; }
  FlagRaised(const FlagRaised&) = delete;
  FlagRaised& operator=(const FlagRaised&) = delete;

 private:
  bool& flag_;
};

SplicedText Making(const TextChange& change) noexcept {
  return {change.offset, change.removed, change.inserted};
}

// Swapping removed and inserted makes the same splice put the old bytes back.
SplicedText Undoing(const TextChange& change) noexcept {
  return {change.offset, change.inserted, change.removed};
}

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// A typed run is undone a word at a time: a word typed after blanks starts a step of its own,
// and so does a line break.
bool ContinuesTyping(std::string_view before, std::string_view typed) noexcept {
  if (before.empty() || typed.empty()) return false;
  if (HasBreak(before.substr(before.size() - 1)) || HasBreak(typed)) return false;
  // After "hel" a typed "l" joins the run; after "hello " a typed "w" starts a new step.
  return !(IsBlank(before.back()) && !IsBlank(typed.front()));
}

}  // namespace

// The lambda captures this, which is why the destructor clears the callback.
MemoEditor::MemoEditor(MemoText& text) : text_(text) {
  text_.SetOnChange([this] {
    if (!applying_) TakeReplacedText();
  });
}

MemoEditor::~MemoEditor() { text_.SetOnChange(nullptr); }

std::string_view MemoEditor::SelectedText() const noexcept {
  return Text().substr(selection_.Start(), selection_.End() - selection_.Start());
}

void MemoEditor::MoveCursor(std::size_t cursor, bool extend) {
  cursor = SnapToStep(Text(), cursor);
  // With `extend` the anchor stays and only the cursor moves; otherwise the selection is left
  // empty at the snapped position.
  Select({extend ? selection_.anchor : cursor, cursor});
}

void MemoEditor::Select(Selection selection) {
  // Selections made from outside seal the history; edits move the selection through SetSelection,
  // which does not seal it.
  history_.Seal();
  SetSelection({SnapToStep(Text(), selection.anchor), SnapToStep(Text(), selection.cursor)});
}

void MemoEditor::SelectAll() { Select({0, Text().size()}); }

void MemoEditor::Type(std::string_view typed) {
  // JoinLast refuses a non-empty selection, so typing over a selection always goes through
  // Replace.
  if (JoinLast(EditKind::Typing, selection_.cursor, selection_.cursor, typed)) return;
  Replace(EditKind::Typing, selection_.Start(), selection_.End(), typed);
}

void MemoEditor::DeleteBack(bool word) {
  if (!selection_.Empty()) return DeleteSelection();
  const std::size_t cursor = selection_.cursor;
  const std::size_t start = word ? PreviousWordStart(Text(), cursor) : PreviousStep(Text(), cursor);
  // Word deletions are EditKind::Other, which JoinLast never joins, so each one is undone on its
  // own.
  DeleteRange(word ? EditKind::Other : EditKind::DeletingBack, start, cursor);
}

void MemoEditor::DeleteOn(bool word) {
  if (!selection_.Empty()) return DeleteSelection();
  const std::size_t cursor = selection_.cursor;
  const std::size_t end = word ? NextWordStart(Text(), cursor) : NextStep(Text(), cursor);
  DeleteRange(word ? EditKind::Other : EditKind::DeletingOn, cursor, end);
}

void MemoEditor::Insert(std::string_view text) {
  Replace(EditKind::Other, selection_.Start(), selection_.End(), text);
}

void MemoEditor::DeleteSelection() {
  DeleteRange(EditKind::Other, selection_.Start(), selection_.End());
}

void MemoEditor::MoveSelectionTo(std::size_t to) {
  to = SnapToStep(Text(), to);
  const std::size_t start = selection_.Start();
  const std::size_t end = selection_.End();
  if (start == end || (to >= start && to <= end)) return;
  ReportingOutOfMemory([&] {
    std::string moved(SelectedText());
    // Removing the selection first shifts later positions left by its length: with [2, 5) selected
    // and `to` at 8, the text lands at 5.
    const std::size_t landing = to < start ? to : to - moved.size();
    EditStep step{EditKind::Other, {}, selection_, {landing, landing + moved.size()}};
    step.changes.reserve(2);
    // The removal comes before the insertion, so Undo takes the text out at `landing` before
    // putting it back at `start`.
    step.changes.push_back({start, moved, {}});
    step.changes.push_back({landing, {}, std::move(moved)});
    Record(std::move(step));
  });
}

void MemoEditor::Undo() {
  if (!history_.CanUndo()) return;
  ReportingOutOfMemory([&] {
    history_.ReserveUndo();
    const EditStep& step = history_.LastDone();
    MakeRoomFor(step, true);
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
      Apply(Undoing(*change));
    }
    // Copied before the history changes, because `step` refers into it.
    const Selection before = step.before;
    history_.Undone();
    SetSelection(before);
  });
}

void MemoEditor::Redo() {
  if (!history_.CanRedo()) return;
  ReportingOutOfMemory([&] {
    history_.ReserveRedo();
    const EditStep& step = history_.LastUndone();
    MakeRoomFor(step, false);
    for (const TextChange& change : step.changes) Apply(Making(change));
    const Selection after = step.after;
    history_.Redone();
    SetSelection(after);
  });
}

void MemoEditor::Replace(EditKind kind, std::size_t start, std::size_t end,
                         std::string_view text) {
  // At a full memo nothing may fit; if nothing is removed either, no step is made.
  const std::string_view put = FittedToCapacity(end - start, text);
  if (start == end && put.empty()) return;
  ReportingOutOfMemory([&] {
    const std::size_t after = start + put.size();
    EditStep step{kind, {}, selection_, {after, after}};
    step.changes.push_back({start, std::string(Text().substr(start, end - start)), std::string(put)});
    Record(std::move(step));
  });
}

// Adds a keystroke to the step the keystrokes before it made, when it goes on from where they
// left the cursor.
bool MemoEditor::JoinLast(EditKind kind, std::size_t start, std::size_t end,
                          std::string_view text) {
  if (!selection_.Empty() || !history_.MayJoinLast(kind)) return false;
  EditStep& last = history_.LastDone();
  if (last.changes.size() != 1) return false;
  TextChange& change = last.changes.front();
  const std::string_view put = FittedToCapacity(end - start, text);
  switch (kind) {
    case EditKind::Typing:
      if (change.offset + change.inserted.size() != start || !ContinuesTyping(change.inserted, put)) {
        return false;
      }
      break;
    case EditKind::DeletingBack:
    case EditKind::DeletingOn:
      // A deletion joins only a step that removed without inserting. A backspace joins when its
      // range ends at the change's offset (last [4, 5), now [3, 4)). A forward delete joins when
      // its range starts at that same offset.
      if (!change.inserted.empty() || (kind == EditKind::DeletingBack ? end : start) != change.offset) {
        return false;
      }
      break;
    case EditKind::Other:
      return false;
  }
  // All the memory the join needs is taken before the change is touched.
  ReportingOutOfMemory([&] {
    change.inserted.reserve(change.inserted.size() + put.size());
    change.removed.reserve(change.removed.size() + (end - start));
    text_.MakeRoom(Text().size() - (end - start) + put.size());
  });
  // From here on nothing takes memory, so nothing can fail.
  const std::size_t at = kind == EditKind::DeletingBack ? 0 : change.removed.size();
  // Backspaced bytes go before the bytes removed so far, and the offset moves back;
  // forward-deleted bytes go after them.
  change.removed.insert(at, Text().substr(start, end - start));
  if (kind == EditKind::DeletingBack) change.offset = start;
  change.inserted.append(put);
  // `removed` views the step's own copy, so the observer still sees the old bytes after the
  // splice.
  Apply({start, std::string_view(change.removed).substr(at, end - start), put});
  last.after = {start + put.size(), start + put.size()};
  SetSelection(last.after);
  return true;
}

void MemoEditor::DeleteRange(EditKind kind, std::size_t start, std::size_t end) {
  if (start == end) return;
  if (JoinLast(kind, start, end, {})) return;
  Replace(kind, start, end, {});
}

// The longest start of `text` that keeps the text within the capacity once `removed` bytes
// give way to it, cut before a CR whose LF it would leave out.
std::string_view MemoEditor::FittedToCapacity(std::size_t removed,
                                              std::string_view text) const noexcept {
  const std::size_t kept = Text().size() - removed;
  const std::size_t room = kept < text_.Capacity() ? text_.Capacity() - kept : 0;
  if (text.size() <= room) return text;
  std::string_view fitted = text.substr(0, room);
  // With room 3, "ab\r\ncd" is first cut to "ab\r", then the lone CR is dropped, leaving "ab".
  if (!fitted.empty() && fitted.back() == '\r' && text[room] == '\n') fitted.remove_suffix(1);
  return fitted;
}

void MemoEditor::Record(EditStep&& step) {
  // History room first, then text room: only these two steps can fail, and neither changes what is
  // seen.
  history_.ReserveRecord();
  MakeRoomFor(step, false);
  // From here on nothing takes memory, so nothing can fail.
  for (const TextChange& change : step.changes) Apply(Making(change));
  const Selection after = step.after;
  history_.Record(std::move(step));
  SetSelection(after);
}

void MemoEditor::Apply(const SplicedText& edit) {
  {
    // With the flag raised, the change callback knows this splice as the editor's own. The
    // observer is told only after the flag drops.
    const FlagRaised applying(applying_);
    text_.Splice(edit.offset, edit.removed.size(), edit.inserted);
  }
  if (observer_ != nullptr) observer_->TextSpliced(edit);
}

void MemoEditor::MakeRoomFor(const EditStep& step, bool backwards) {
  // The largest size the running total reaches over the changes in their stored order. For
  // example, moving 3 bytes within a 10-byte text goes 10, 7, 10.
  std::size_t size = Text().size();
  std::size_t largest = size;
  for (const TextChange& change : step.changes) {
    size += backwards ? change.removed.size() : change.inserted.size();
    size -= backwards ? change.inserted.size() : change.removed.size();
    largest = std::max(largest, size);
  }
  text_.MakeRoom(largest);
}

void MemoEditor::SetSelection(Selection selection) {
  if (selection == selection_) return;
  selection_ = selection;
  if (observer_ != nullptr) observer_->SelectionMoved();
}

void MemoEditor::TakeReplacedText() {
  // Recorded offsets no longer fit a text changed from outside.
  history_.Clear();
  selection_ = {};
  if (observer_ != nullptr) observer_->TextReplaced();
}
